// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/saveviewdialog.h"

#include <QComboBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>

// Sets up a save dialog with two combo boxes under Qt's own controls and turns their indexes into
// values. execute() runs the dialog and keeps the confirmed name, while content() and sphereSize()
// read the boxes at the moment they are called. The order of the entries is all that ties a box to
// its values.
SaveViewDialog::SaveViewDialog(QWidget *parent)
    : FileDialog(parent)
    , m_content(new QComboBox(this))
    , m_size(new QComboBox(this))
{
    setObjectName(QStringLiteral("saveViewDialog"));
    setWindowTitle(tr("Ansicht speichern"));
    setAcceptMode(QFileDialog::AcceptSave);
    setFileMode(QFileDialog::AnyFile);
    setNameFilters({tr("PNG-Bild (*.png)"), tr("JPEG-Bild (*.jpg *.jpeg)"),
                    tr("BMP-Bild (*.bmp)")});
    setDirectory(QDir::home());

    m_content->addItems({tr("die Kugel"), tr("die Ebene nach der Möbius-Abbildung"),
                         tr("beide Bereiche nebeneinander")});
    m_content->setObjectName(QStringLiteral("content"));
    m_content->setToolTip(tr("Was gespeichert wird, mit den eingeschalteten Überlagerungen"));
    m_size->addItems({tr("480 Pixel"), tr("1024 Pixel"), tr("2048 Pixel")});
    m_size->setObjectName(QStringLiteral("size"));
    m_size->setToolTip(tr("Wie groß die Kugel neu gezeichnet wird, etwa für den Druck"));
    auto *choices = new QWidget(this);
    auto *form = new QFormLayout(choices);
    form->addRow(tr("&Inhalt:"), m_content);
    form->addRow(tr("&Größe der Kugel:"), m_size);
    // Qt's dialog lays itself out in a grid; the choices go under it.
    if (auto *grid = qobject_cast<QGridLayout *>(layout()))
        grid->addWidget(choices, grid->rowCount(), 0, 1, grid->columnCount());
}

SaveViewDialog::Content SaveViewDialog::content() const
{
    // The index is cast as it stands, so the entries must keep the order of Content: index 2, both
    // panes, is BothPanes.
    return Content(m_content->currentIndex());
}

int SaveViewDialog::sphereSize() const
{
    static constexpr int sizes[] = {480, 1024, 2048};
    // A box with nothing selected has index -1 and counts as 0, so 480 pixels; index 2 gives 2048.
    return sizes[std::clamp(m_size->currentIndex(), 0, 2)];
}

bool SaveViewDialog::execute()
{
    const bool confirmed = m_answer ? m_answer(*this) : exec() == QDialog::Accepted;
    // A cancelled dialog leaves the last file name and folder as they were.
    if (!confirmed || selectedFiles().isEmpty())
        return false;
    m_fileName = selectedFiles().constFirst();
    if (QFileInfo(m_fileName).suffix().isEmpty())
        m_fileName += QStringLiteral(".png");
    // The next time, the dialog opens where this file went.
    setDirectory(QFileInfo(m_fileName).absolutePath());
    return true;
}
