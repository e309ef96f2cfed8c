// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

// The data blocks the program carries inside its executable: resources with a type and a
// name (the samples are of type "JPEG", named PUZ74 and so on). Both are matched without
// regard to letter case, so "puz74" of type "Jpeg" finds PUZ74 of type JPEG. Throws a Failure
// "Resource <name> not found", with the name as looked up, when there is none.
QByteArray embeddedData(const QString &name, const QString &type);

// The embedded JPEG of that name (type "Jpeg"), decoded at full size (see decodeJpeg).
QImage LoadJpegResource(const QString &name);
