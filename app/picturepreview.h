// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "pictures/picturefile.h"

#include <QFuture>
#include <QThreadPool>
#include <QTimer>
#include <QWidget>

#include <memory>

class LoadProgress;
class QLabel;

// The preview beside the file list of the open-picture dialog: the selected file, read as the
// dialog's filter would have it loaded (a JPEG or a PNG decoded at a reduced size, a WebP scaled
// as it decodes), scaled down to fit, with its size in pixels. A file it cannot read shows as
// "Keine Vorschau", and nothing more happens. The file is read on a thread of its own, so that
// choosing a large one never holds up the dialog; it is read only once the name has rested for a
// moment (typing a name names many files on the way), and choosing another stops it.
class PicturePreview : public QWidget
{
    Q_OBJECT

public:
    explicit PicturePreview(QWidget *parent);

    void showFile(const QString &fileName, PictureFilter filter);
    // Stops the reading, if any, and waits for its thread: the file chosen is then loaded by
    // the window alone, never twice at once.
    void stop();

    // Whether a file is to be read, or being read.
    bool isReading() const { return m_rest.isActive() || m_running.isRunning(); }

    // What it shows: the scaled picture (null when there is none) and the line beneath it.
    QImage shownPicture() const;
    QString caption() const;

private:
    void read();

    QString m_fileName;
    PictureFilter m_filter = PictureFilter::Jpeg;
    QTimer m_rest; // the name has rested
    QFuture<void> m_running;
    QLabel *m_picture;
    QLabel *m_caption;
    std::shared_ptr<LoadProgress> m_reading; // the file being read now, if any
    QThreadPool m_readers; // its own threads: Qt's painter waits for those of the global pool
};
