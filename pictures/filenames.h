// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

// File names as the system knows them (bytes) and as the program shows them (text). A name
// whose bytes are valid UTF-8 is that text; a byte that is not part of valid UTF-8 becomes the
// lone surrogate U+DC00 + byte (as Python's "surrogateescape" does), which no valid text
// contains, so that such a name is shown as nearly as it can be and still names the same file.
QString fileNameFromBytes(const QByteArray &bytes);
QByteArray fileNameBytes(const QString &fileName);
