// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>

class LoadProgress;
class QIODevice;

// Decodes a PNG file with libpng, a row at a time:
// - every kind of PNG becomes a 32-bit picture, QImage::Format_ARGB32 where it has transparency
//   and Format_RGB32 where not: palettes and grey are expanded, and 16-bit samples scaled to 8,
//   so that a 16-bit picture costs what an 8-bit one does;
// - text chunks and colour profiles are skipped unread (compressed, a few kilobytes of them
//   inflate to gigabytes), and nothing after the picture's last row is read or inflated;
// - no row may read more than twice its own bytes and 128 KB of compressed data: an
//   inflated stream can then never cost much more than the picture it holds (a real encoder's
//   rows take about their own bytes, or far less), and data behind the last row is never
//   inflated at all (libpng would inflate all of it, a gigabyte a second, to check the
//   stream's end).
// The size from the header is checked against checkPictureSize before the picture is
// allocated, and the file is read through a ReadGuard with budgetFor the picture.
//
// A file libpng cannot read throws a Failure "PNG image is not valid (<libpng's reason>)", one
// that reads beyond its budget "PNG file is too large for its picture (<width> x <height>
// pixels)". With reduceTowards above 0, every n-th row and column is kept (a preview: the
// smallest whole n whose longer edge is still at least reduceTowards; interlaced files whole).
// fullSize, when given, receives the size of the whole picture. progress learns how far it has
// come, and a cancel there stops it with a Failure "Cancelled".
QImage decodePng(QIODevice &file, int reduceTowards = 0, QSize *fullSize = nullptr, LoadProgress *progress = nullptr);
