// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/scenedialog.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QGridLayout>

// Builds either an open or a save dialog, as the purpose says, and keeps the name confirmed in it.
// The box for embedding exists in the save dialog only, so m_embed stays null in the other.
// execute() must have returned true before fileName() means anything.
SceneDialog::SceneDialog(Purpose purpose, QWidget *parent)
    : FileDialog(parent)
    , m_purpose(purpose)
{
    const bool saving = purpose == Purpose::Save;
    setObjectName(saving ? QStringLiteral("saveSceneDialog") : QStringLiteral("openSceneDialog"));
    setWindowTitle(saving ? tr("Szene speichern") : tr("Szene öffnen"));
    setAcceptMode(saving ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    setFileMode(saving ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    setNameFilters({tr("Velunor-Szene (*.velunor)")});
    setDirectory(QDir::home());
    if (saving) {
        m_embed = new QCheckBox(tr("Bild &einbetten"), this);
        m_embed->setObjectName(QStringLiteral("embedPicture"));
        m_embed->setToolTip(tr("Die Bilddatei in die Szene aufnehmen, so dass die Szene ohne sie auskommt"));
        m_embed->setAccessibleDescription(m_embed->toolTip());
        // Qt's dialog lays itself out in a grid; the choice goes under it.
        if (auto *grid = qobject_cast<QGridLayout *>(layout()))
            grid->addWidget(m_embed, grid->rowCount(), 0, 1, grid->columnCount());
    }
}

bool SceneDialog::embedPicture() const
{
    // The open dialog has no box and gives false here.
    return m_embed && m_embed->isChecked();
}

bool SceneDialog::execute()
{
    const bool confirmed = m_answer ? m_answer(*this) : exec() == QDialog::Accepted;
    if (!confirmed || selectedFiles().isEmpty())
        return false;
    m_fileName = selectedFiles().constFirst();
    // Only a new name is completed: "stunde" becomes "stunde.velunor", while "stunde.1" has the
    // extension "1" and stays. An opened file must keep its name, or another one would be meant.
    if (m_purpose == Purpose::Save && QFileInfo(m_fileName).suffix().isEmpty())
        m_fileName += QStringLiteral(".velunor");
    setDirectory(QFileInfo(m_fileName).absolutePath());
    return true;
}
