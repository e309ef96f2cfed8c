// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/picturepreview.h"

#include "pictures/picturefile.h"

#include "pictures/loadprogress.h"

#include <QFileInfo>
#include <QFutureWatcher>
#include <QtConcurrent/QtConcurrentRun>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// Turns a chosen file name into a small picture and a size caption without blocking the dialog.
// showFile() clears the labels and starts the single-shot timer, read() decodes in the pool, and
// the watcher's finished handler fills the labels on the widget's own thread. m_reading tells
// which job is current: a result whose token no longer matches it is dropped.
constexpr int previewEdge = 200;
// How long a name must rest before its file is read: a key held down types faster.
constexpr int restingName = 150; // ms

} // namespace

PicturePreview::PicturePreview(QWidget *parent)
    : QWidget(parent)
    , m_picture(new QLabel(this))
    , m_caption(new QLabel(this))
{
    setObjectName(QStringLiteral("preview"));
    m_picture->setFixedSize(previewEdge, previewEdge);
    m_picture->setAlignment(Qt::AlignCenter);
    m_picture->setFrameShape(QFrame::StyledPanel);
    m_caption->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_picture);
    layout->addWidget(m_caption);
    layout->addStretch();
    m_rest.setSingleShot(true);
    m_rest.setInterval(restingName);
    connect(&m_rest, &QTimer::timeout, this, &PicturePreview::read);
}

void PicturePreview::showFile(const QString &fileName, PictureFilter filter)
{
    // Cancelling is not enough, as a job already done would still report. Resetting the token as
    // well makes the finished handler discard that late result.
    if (m_reading)
        m_reading->cancel();
    m_reading.reset();
    m_picture->clear();
    m_caption->setText(tr("Keine Vorschau"));
    m_fileName = fileName;
    m_filter = filter;
    // Needed for the early return below: a timer left from the previous name would otherwise still
    // fire and read a name that is not a file.
    m_rest.stop();
    if (!QFileInfo(fileName).isFile())
        return;
    m_caption->setText(tr("Vorschau wird gelesen …"));
    m_rest.start();
}

void PicturePreview::stop()
{
    m_rest.stop();
    if (m_reading)
        m_reading->cancel();
    m_reading.reset();
    // Returns at once if nothing was ever read. The token is already reset, so the finished
    // handler that runs after this leaves the labels alone.
    m_running.waitForFinished();
}

void PicturePreview::read()
{
    // A file that is not a picture, or any other failure, simply has no preview: nothing may
    // escape from the thread, nor into the dialog's event loop.
    struct Read
    {
        QImage shown;
        QSize fullSize;
    };
    // Shared by the member, the handler and the job, so the raw pointer given to the loader stays
    // valid even after showFile() has let go of its share.
    const auto reading = std::make_shared<LoadProgress>();
    m_reading = reading;
    auto *watcher = new QFutureWatcher<Read>(this);
    connect(watcher, &QFutureWatcher<Read>::finished, this, [this, watcher, reading] {
        watcher->deleteLater();
        if (m_reading != reading) // another file was chosen meanwhile
            return;
        m_reading.reset();
        const Read read = watcher->result();
        if (read.shown.isNull()) {
            m_caption->setText(tr("Keine Vorschau"));
            return;
        }
        m_picture->setPixmap(QPixmap::fromImage(read.shown));
        m_caption->setText(tr("%1 × %2 Pixel").arg(read.fullSize.width()).arg(read.fullSize.height()));
    });
    // The job gets copies of the name and the filter and never touches the widget, whose members
    // may change while it runs.
    const QFuture<Read> running
        = QtConcurrent::run(&m_readers, [fileName = m_fileName, filter = m_filter, reading]() -> Read {
              try {
                  QSize fullSize;
                  const QImage picture = loadPicturePreview(fileName, filter, previewEdge, &fullSize, reading.get());
                  if (picture.isNull())
                      return {};
                  // Only shrinks: 400 × 300 becomes 200 × 150, while a picture of 120 × 80 stays
                  // as it is.
                  const QImage shown = picture.width() > previewEdge || picture.height() > previewEdge
                      ? picture.scaled(previewEdge, previewEdge, Qt::KeepAspectRatio, Qt::SmoothTransformation)
                      : picture;
                  return {shown, fullSize};
              } catch (...) {
                  return {};
              }
          });
    // Read is local to this function, so the member keeps the future without its result type, just
    // to wait for it and to ask whether it runs.
    m_running = QFuture<void>(running);
    // Set only after the handler is connected, so that a job that ends quickly is not missed.
    watcher->setFuture(running);
}

QImage PicturePreview::shownPicture() const
{
    return m_picture->pixmap().toImage();
}

QString PicturePreview::caption() const
{
    return m_caption->text();
}
