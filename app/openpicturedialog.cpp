// SPDX-License-Identifier: GPL-3.0-or-later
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
    setNameFilters({tr("JPEG Image File (*.jpg)"), tr("Bitmaps (*.bmp)"),
                    tr("Alle Bilder (*.jpg *.jpeg *.bmp *.png *.gif *.webp *.tif *.tiff)")});
    setSizeGripEnabled(true);

    // Qt's dialog lays itself out in a grid; the preview becomes a column of its own.
    if (auto *grid = qobject_cast<QGridLayout *>(layout()))
        grid->addWidget(m_preview, 0, grid->columnCount(), grid->rowCount(), 1);
    // The name field follows both a click in the file list and typing; the preview follows it,
    // and the filter.
    if (auto *name = findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))) {
        connect(name, &QLineEdit::textChanged, m_preview, [this] { showPreview(); });
        connect(this, &QFileDialog::filterSelected, m_preview, [this] { showPreview(); });
    }
}

void OpenPictureDialog::showPreview()
{
    const auto *name = findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
    const int filter = int(nameFilters().indexOf(selectedNameFilter())) + 1;
    m_preview->showFile(directory().absoluteFilePath(name->text()), PictureFilter(std::clamp(filter, 1, 3)));
}

void OpenPictureDialog::done(int result)
{
    m_preview->stop();
    FileDialog::done(result);
}

bool OpenPictureDialog::execute()
{
    selectNameFilter(nameFilters().at(m_filterIndex - 1));
    if (!m_fileName.isEmpty())
        selectFile(m_fileName);
    const bool confirmed = m_answer ? m_answer(*this) : exec() == QDialog::Accepted;
    m_preview->stop(); // (an answer closes no dialog)
    if (!confirmed || selectedFiles().isEmpty())
        return false;
    m_fileName = selectedFiles().constFirst();
    m_filterIndex = int(nameFilters().indexOf(selectedNameFilter())) + 1;
    return true;
}
