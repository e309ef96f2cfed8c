// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLabel>

class View;

// Over the sphere, while a typed function is shown: what it shows, "f(z) = z² – Phasenporträt"
// (see FormulaText::caption), so that nobody takes the colours for the photograph.
class FunctionCaption : public QLabel
{
    Q_OBJECT

public:
    FunctionCaption(const View &view, QWidget *parent);

private:
    void follow();

    const View &m_view;
};
