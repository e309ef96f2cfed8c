// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/readout.h"

class Panel;
class QPushButton;
class View;

// Over the sphere, while a typed function is shown: what it shows, "f(z) = z² – Phasenporträt"
// (see FormulaText::caption), so that nobody takes the colours for the photograph; and beside
// it "Funktion aus" (offButton), which ends the function's views.
class FunctionCaption : public Readout
{
    Q_OBJECT

public:
    // The caption and its button under the pane's title, across the pane (as it is docked).
    FunctionCaption(View &view, ::Panel *pane); // (QFrame has a Panel of its own)

    QPushButton *offButton;

private:
    void follow();

    const View &m_view;
};
