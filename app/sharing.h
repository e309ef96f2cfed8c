// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/saveviewdialog.h"
#include "raster/instructionsets.h"

#include <QImage>
#include <QObject>
#include <QThreadPool>

#include <functional>

class Guard;
class QPushButton;
class View;

// The window's ways of sharing a view: "Ansicht speichern …" (and Ctrl+S), which writes the
// sphere, the plane or both panes at a size chosen, drawn afresh, as PNG, JPEG or BMP; and Ctrl+C,
// which copies the sphere as it is shown. Both draw through the views' one drawing
// (viewdrawing.h) with a projector of their own, so that a save runs on a thread of its own.
class Sharing : public QObject
{
    Q_OBJECT

public:
    // The button in the control strip; the shortcuts and the dialog on the window.
    Sharing(const View &view, InstructionSet set, const Guard &guarded, QWidget *strip, QWidget *window);
    ~Sharing() override;

    // Writes the view the user chooses in saveDialog to the file chosen there.
    void saveView();
    // Puts the sphere view, as it is shown, on the clipboard.
    void copyView();
    // What draws a saved view at size as it is now, overlays and pins included: a function that
    // needs nothing of the window (it projects with a projector of its own).
    std::function<QImage()> viewDrawing(SaveViewDialog::Content content, int size) const;

    QPushButton *saveButton;
    SaveViewDialog *saveDialog;

private:
    const View &m_view;
    InstructionSet m_set;
    QThreadPool m_savers; // the one thread views are saved on, never behind a load
};
