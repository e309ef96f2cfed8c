#include "app/picturepreview.h"

#include "pictures/picturefile.h"

#include <QFileInfo>
#include <QLabel>
#include <QVBoxLayout>

namespace {

constexpr int previewEdge = 200;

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
}

void PicturePreview::showFile(const QString &fileName)
{
    m_picture->clear();
    m_caption->setText(QStringLiteral("Keine Vorschau"));
    if (!QFileInfo(fileName).isFile())
        return;
    // A file that is not a picture, or any other failure, simply has no preview: nothing may
    // escape from here into the dialog's event loop.
    try {
        QSize fullSize;
        const QImage picture = loadPicturePreview(fileName, previewEdge, &fullSize);
        if (picture.isNull())
            return;
        const QImage shown = picture.width() > previewEdge || picture.height() > previewEdge
            ? picture.scaled(previewEdge, previewEdge, Qt::KeepAspectRatio, Qt::SmoothTransformation)
            : picture;
        m_picture->setPixmap(QPixmap::fromImage(shown));
        m_caption->setText(QStringLiteral("%1 × %2 Pixel").arg(fullSize.width()).arg(fullSize.height()));
    } catch (...) {
    }
}

QImage PicturePreview::shownPicture() const
{
    return m_picture->pixmap().toImage();
}

QString PicturePreview::caption() const
{
    return m_caption->text();
}
