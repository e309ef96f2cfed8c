// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/filedialog.h"

#include <functional>

class QCheckBox;

// The dialogs "Szene öffnen" and "Szene speichern": Qt's own file dialog for a Velunor scene
// (*.velunor); saving offers "Bild einbetten", which carries the picture file's bytes in the
// scene. Each lives as long as its window, so it opens in the folder last used.
class SceneDialog : public FileDialog
{
    Q_OBJECT

public:
    enum class Purpose { Open, Save };
    SceneDialog(Purpose purpose, QWidget *parent);

    // Shows the dialog modally; true when the user confirmed a name.
    bool execute();
    // The confirmed name; a saved one gets ".velunor" where it has no extension.
    QString fileName() const { return m_fileName; }
    bool embedPicture() const;
    QCheckBox *embedBox() const { return m_embed; }

    // Tests answer the dialog instead of a person (as SaveViewDialog::Answer).
    using Answer = std::function<bool(SceneDialog &)>;
    void setAnswer(Answer answer) { m_answer = std::move(answer); }

private:
    Purpose m_purpose;
    QCheckBox *m_embed = nullptr;
    Answer m_answer;
    QString m_fileName;
};
