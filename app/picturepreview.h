#pragma once

#include <QThreadPool>
#include <QWidget>

#include <memory>

class LoadProgress;
class QLabel;

// The preview beside the file list of the open-picture dialog: the selected file, read by its
// extension as the general picture loader reads it (a JPEG decoded at a reduced size), scaled
// down to fit, with its size in pixels. A file it cannot read shows as "Keine Vorschau", and
// nothing more happens. The file is read on a thread of its own, so that choosing a large one
// never holds up the dialog; choosing another stops it.
class PicturePreview : public QWidget
{
    Q_OBJECT

public:
    explicit PicturePreview(QWidget *parent);

    void showFile(const QString &fileName);

    // What it shows: the scaled picture (null when there is none) and the line beneath it.
    QImage shownPicture() const;
    QString caption() const;

private:
    QLabel *m_picture;
    QLabel *m_caption;
    std::shared_ptr<LoadProgress> m_reading; // the file being read now, if any
    QThreadPool m_readers; // its own threads: Qt's painter waits for those of the global pool
};
