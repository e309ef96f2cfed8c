// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/filedialog.h"

#include <functional>

class PicturePreview;

// The open-picture dialog: Qt's own file dialog (not the platform's, so that a preview can sit
// beside the file list) with the filters "JPEG Image File (*.jpg)" (index 1), "Bitmaps (*.bmp)"
// (index 2) and "Alle Bilder (*.jpg *.jpeg *.bmp *.png *.gif *.webp *.tif *.tiff)" (index 3). Any typed file name is accepted, whatever the filter lists. The
// dialog lives as long as its window and opens preset with the filter and the file name of the
// last confirmed choice.
class OpenPictureDialog : public FileDialog
{
    Q_OBJECT

public:
    explicit OpenPictureDialog(QWidget *parent);

    // Shows the dialog modally; true when the user confirmed a file.
    bool execute();
    // The last confirmed choice.
    QString fileName() const { return m_fileName; }
    int filterIndex() const { return m_filterIndex; }

    // Tests answer the dialog instead of a person: the function gets the dialog as the user
    // would see it, may choose a file and a filter in it, and returns whether it confirmed.
    using Answer = std::function<bool(OpenPictureDialog &)>;
    void setAnswer(Answer answer) { m_answer = std::move(answer); }

    PicturePreview *preview() const { return m_preview; }

    void done(int result) override;

private:
    // The preview follows the name and the filter.
    void showPreview();

    PicturePreview *m_preview;
    Answer m_answer;
    QString m_fileName;
    int m_filterIndex = 1;
};
