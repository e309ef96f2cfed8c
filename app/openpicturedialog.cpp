#include "app/openpicturedialog.h"

#include "app/picturepreview.h"

#include <QGridLayout>
#include <QLineEdit>

OpenPictureDialog::OpenPictureDialog(QWidget *parent)
    : FileDialog(parent)
    , m_preview(new PicturePreview(this))
{
    setObjectName(QStringLiteral("LadenD"));
    setAcceptMode(QFileDialog::AcceptOpen);
    setFileMode(QFileDialog::AnyFile);
    setNameFilters({QStringLiteral("JPEG Image File (*.jpg)"), QStringLiteral("Bitmaps (*.bmp)"),
                    QStringLiteral("Alle Bilder (*.jpg *.jpeg *.bmp *.png *.gif *.webp *.tif *.tiff)")});
    setSizeGripEnabled(true);

    // Qt's dialog lays itself out in a grid; the preview becomes a column of its own.
    if (auto *grid = qobject_cast<QGridLayout *>(layout()))
        grid->addWidget(m_preview, 0, grid->columnCount(), grid->rowCount(), 1);
    // The name field follows both a click in the file list and typing; the preview follows it.
    if (auto *name = findChild<QLineEdit *>(QStringLiteral("fileNameEdit")))
        connect(name, &QLineEdit::textChanged, m_preview,
                [this](const QString &typed) { m_preview->showFile(directory().absoluteFilePath(typed)); });
    else
        connect(this, &QFileDialog::currentChanged, m_preview, &PicturePreview::showFile);
}

bool OpenPictureDialog::execute()
{
    selectNameFilter(nameFilters().at(m_filterIndex - 1));
    if (!m_fileName.isEmpty())
        selectFile(m_fileName);
    const bool confirmed = m_answer ? m_answer(*this) : exec() == QDialog::Accepted;
    if (!confirmed || selectedFiles().isEmpty())
        return false;
    m_fileName = selectedFiles().constFirst();
    m_filterIndex = int(nameFilters().indexOf(selectedNameFilter())) + 1;
    return true;
}
