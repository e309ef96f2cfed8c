// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sphere/geometry.h"

#include <QStringView>

#include <optional>

// A complex number as a teacher writes it: "2", "-i", "0,5 - 2i", "1+i", "2,5i", "i/2" is not
// one. A real part, an imaginary part (a number followed by i, or i alone), or both joined by
// + or -; the decimal comma or point; the minus sign − as well as -; spaces anywhere. With
// infinityAllowed, "∞" and "inf" stand for infinity (a point whose parts are infinite). None
// where the text is anything else, or a part is not finite.
std::optional<PlanePoint> complexNumberOf(QStringView text, bool infinityAllowed = false);
