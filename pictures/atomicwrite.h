// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

// Writes content to the named file through a temporary file beside it that replaces it only
// once all of it is written, so that a failure (a full disk) leaves no file behind and an old
// one as it was. The window's saves and velunor-render write this way.
//
// - A symbolic link is followed: its target is written (and replaced), the link stays.
// - Only a regular file is replaced: a device or a pipe, which a replacement would turn into a
//   regular file, is refused ("it is not a regular file"), and so is a folder.
// - An existing file keeps its permissions, and its owner where the user may give it (root
//   saving over a user's file); one the user may not write is refused, as the system would
//   refuse writing it in place. A file of several hard links is replaced by a
//   file of its own (the other names keep the old content).
// - The temporary name is short (".vNNNNNN" beside it), so that any name the system allows can
//   be written.
// Failures throw "Cannot create file <name>: <the system's reason>".
void writeFileAtomically(const QString &fileName, const QByteArray &content);

// Has SIGTERM, SIGINT and SIGHUP remove the temporary file being written, if any, before they end
// the program as they would have: a frame or a save stopped by them leaves nothing behind.
// (SIGKILL cannot be caught.) Called once, at the start of a program that writes.
void removeTemporaryFilesOnSignals();

// A picture written so, encoded in memory first (a full disk then fails a plain write, not the
// encoder half-way) in the format given ("png", "jpg" or "bmp").
void writePictureFile(const QString &fileName, const QImage &picture, const QByteArray &format);
