// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "raster/instructionsets.h"

#include <QDialog>

class QTextBrowser;

// The help page (F1), in the program's language: the conventions (z, M(z), f(z), the sphere seen
// from below), the keys and the mouse, the workbench, the function's syntax, scenes, undo and
// video, with small pictures the program draws for it (the sphere with its grid, the plane after
// the Cayley map, a phase portrait) the first time it is shown.
class HelpWindow : public QDialog
{
    Q_OBJECT

public:
    HelpWindow(QWidget *parent, InstructionSet set);

    // The page, drawn the first time it is asked for.
    QTextBrowser *page();

    // The page as HTML (its pictures named "velunor:sphere.png", "velunor:plane.png",
    // "velunor:phase.png").
    static QString html();

protected:
    void showEvent(QShowEvent *event) override;

private:
    QTextBrowser *m_page;
    InstructionSet m_set;
    bool m_drawn = false;
};
