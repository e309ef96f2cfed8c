// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "pictures/loadprogress.h"

#include <QImage>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QThreadPool;
class QWidget;

// Loads a picture on a thread of its own, so that the window goes on repainting while a large
// one decodes, and waits for it: the caller goes on as if it had loaded the picture itself.
// For the first half second user input waits (most pictures are done by then, and no dialog
// flickers); past it a progress dialog with "Abbrechen" shows how far decoding has come (where
// the decoder tells; else it only shows that it goes on), and the window takes no input but
// its close behind it. Gives the picture, or nothing when the load was cancelled (by the dialog,
// or through progress by a newer load or the window's close, within a fiftieth of a second);
// what the load throws is thrown here.
//
// The load runs on a thread of pool, which must not be Qt's global pool: Qt's painter hands
// parts of its work to that pool's threads and waits for them, so a picture decoding there
// would hold up every repaint of the window.
// (The dialog says what goes on: "Das Bild wird geladen …" unless told otherwise.)
std::optional<QImage> loadInBackground(QWidget *parent, QThreadPool &pool, std::function<QImage(LoadProgress &)> load,
                                       std::shared_ptr<LoadProgress> progress, const QString &whatGoesOn = {});

// Runs job on a thread of pool and waits for it, the window repainting meanwhile and its input
// waiting: for work without progress to show, such as encoding and writing a saved view. What
// job throws is thrown here.
void runInBackground(QThreadPool &pool, const std::function<void()> &job);
