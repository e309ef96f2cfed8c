// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

// Where the picture file a scene names is now: at the path as written (relative to the scene's
// folder), or, where that is not there or no longer the same file, beside the scene under its
// name (a lesson moved with its pictures). The file is the same when its bytes have the SHA-256
// the scene gives. Empty where neither is.
QString foundScenePicture(const QString &written, const QString &sceneFolder, const QByteArray &sha256);

class LoadProgress;

// The picture a scene names, loaded as the window loads a picture: the sample (its resource
// name, "puz74"), else the file's bytes the scene carries (read as a file of the name fileName),
// else the file fileName (as found by foundScenePicture), its kind by its extension.
QImage loadScenePicture(const QString &sample, const QByteArray &embedded, const QString &fileName,
                        LoadProgress *progress = nullptr);

// The sample a scene shows where its picture file is no longer there: "Foto".
inline const QString fallbackSample = QStringLiteral("puz10");
// A picture file's bytes to embed in a scene: at most maxEmbeddedPictureBytes, so that the scene,
// in Base64, stays within what a scene's reader takes on.
inline constexpr qint64 maxEmbeddedPictureBytes = 48 << 20;
QByteArray embeddedPictureBytes(const QString &fileName);
