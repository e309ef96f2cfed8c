// SPDX-License-Identifier: GPL-3.0-or-later
#include "pictures/filenames.h"

namespace {

// Converts file names between bytes and text. Decoding tries a UTF-8 sequence at each position
// and, where there is none, maps that single byte to a unit above this base, so 0xE9 becomes
// U+DCE9. Encoding turns units from U+DC80 to U+DCFF into single bytes and writes the runs between
// them as UTF-8.
constexpr char16_t escapedByte = 0xDC00;

// The length of the valid UTF-8 sequence at bytes[at], or 0 where there is none.
int validSequenceAt(const QByteArray &bytes, qsizetype at, char32_t *codePoint)
{
    const auto byte = [&](qsizetype i) { return static_cast<unsigned char>(bytes[i]); };
    const unsigned char lead = byte(at);
    int length;
    char32_t value, least;
    if (lead < 0x80)
        length = 1, value = lead, least = 0;
    else if ((lead & 0xE0) == 0xC0)
        length = 2, value = lead & 0x1F, least = 0x80;
    else if ((lead & 0xF0) == 0xE0)
        length = 3, value = lead & 0x0F, least = 0x800;
    else if ((lead & 0xF8) == 0xF0)
        length = 4, value = lead & 0x07, least = 0x10000;
    else
        return 0;
    if (at + length > bytes.size())
        return 0;
    for (int i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80)
            return 0;
        // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
        value = value << 6 | (byte(at + i) & 0x3F);
    }
    // C0 AF, for example, would give 0x2F, below the 0x80 that two bytes must reach.
    if (value < least || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
        return 0; // overlong, beyond Unicode, or a surrogate
    *codePoint = value;
    return length;
}

} // namespace

QString fileNameFromBytes(const QByteArray &bytes)
{
    QString name;
    for (qsizetype at = 0; at < bytes.size();) {
        char32_t codePoint;
        if (const int length = validSequenceAt(bytes, at, &codePoint)) {
            name.append(QString::fromUcs4(&codePoint, 1));
            at += length;
        } else {
            name.append(QChar(char16_t(escapedByte + static_cast<unsigned char>(bytes[at]))));
            // Moves on by one byte only, so what follows a broken sequence is tried afresh: E2 82
            // 41 gives two escapes, then "A".
            ++at;
        }
    }
    return name;
}

QByteArray fileNameBytes(const QString &fileName)
{
    QByteArray bytes;
    qsizetype runStart = 0;
    const auto flushText = [&](qsizetype end) { bytes += QStringView(fileName).mid(runStart, end - runStart).toUtf8(); };
    for (qsizetype i = 0; i < fileName.size(); ++i) {
        const char16_t unit = fileName[i].unicode();
        // Starts at 0x80 because bytes below that are valid by themselves and are not escaped when
        // decoding.
        if (unit >= escapedByte + 0x80 && unit <= escapedByte + 0xFF) {
            flushText(i);
            bytes += char(unit - escapedByte);
            runStart = i + 1;
        }
    }
    // Writes the text after the last escaped unit, or the whole name if it has none.
    flushText(fileName.size());
    return bytes;
}
