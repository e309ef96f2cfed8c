// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QString>

#include <functional>
#include <optional>

class LoadProgress;

// Animations as video files, the kinds that slides and learning platforms take, by the file's
// extension (any letter case): ".webm" VP9 in WebM, ".mp4" H.264 in MP4 (both 4:2:0, of a
// quality near to lossless), ".gif" an animated GIF that loops, its frames all of one palette
// (chosen over all of them), so that it does not flicker.
enum class VideoFormat { WebM, Mp4, Gif };
std::optional<VideoFormat> videoFormatOf(const QString &fileName);

// The limits of what is encoded.
inline constexpr int maxVideoFrames = 3600; // a minute at 60 frames a second
inline constexpr int maxFramesPerSecond = 60;

// Writes count frames, frame(0) to frame(count - 1), all of one size (even in both directions
// for WebM and MP4), to be shown framesPerSecond a second. The video is made in memory and
// written through writeFileAtomically, so that a failure or a cancel leaves no file, and an old
// one as it was. A GIF asks for each frame twice: once for its palette, once to encode it.
// progress, when given, learns how far it has come (0 to 1), and a cancel there stops it with
// a Failure "Cancelled". Failures throw "Cannot create file <name>: <why>".
void writeVideo(const QString &fileName, int count, int framesPerSecond, const std::function<QImage(int)> &frame,
                LoadProgress *progress = nullptr);

// The frames of a video file, decoded (for tests, and to check what was written).
QList<QImage> decodedVideo(const QString &fileName);
