// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/filedialog.h"

#include <functional>

class QComboBox;

// The dialog "Ansicht speichern": Qt's own file dialog (German, like every standard dialog of
// the program) for a PNG, JPEG or BMP file, with two choices beside the file list: what to save
// (the sphere, the plane after the motion, or both panes side by side as they are shown) and
// the size the sphere is drawn at (480, 1024 or 2048 pixels, drawn afresh for print). It lives
// as long as its window, so it opens in the folder last saved to.
class SaveViewDialog : public FileDialog
{
    Q_OBJECT

public:
    enum class Content { Sphere, Plane, BothPanes };

    explicit SaveViewDialog(QWidget *parent);

    // Shows the dialog modally; true when the user confirmed a name.
    bool execute();
    // The confirmed name, with ".png" added when it has no extension.
    QString fileName() const { return m_fileName; }
    Content content() const;
    int sphereSize() const;

    QComboBox *contentChoice() const { return m_content; }
    QComboBox *sizeChoice() const { return m_size; }

    // Tests answer the dialog instead of a person (as OpenPictureDialog::Answer).
    using Answer = std::function<bool(SaveViewDialog &)>;
    void setAnswer(Answer answer) { m_answer = std::move(answer); }

private:
    QComboBox *m_content;
    QComboBox *m_size;
    Answer m_answer;
    QString m_fileName;
};
