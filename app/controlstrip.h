// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/panel.h"

class ImageHolder;
class NumberField;
class QLabel;
class QPushButton;
class SampleList;
class View;

// The control strip at the bottom of the window (Panel1), with its controls as the window was
// designed: the sample list "Beispielbilder" (Liste), "Abbildung laden" (Button1), "Bild
// projizieren" (Button2), the two shift fields (spinedit1, spinedit2) with their labels, and the
// hidden holder of the current picture (image1). The window wires them to its handlers; the
// shift fields write into the view, whose change projects again.
class ControlStrip : public Panel
{
    Q_OBJECT

public:
    ControlStrip(View &view, QWidget *parent);

    // (named as designed, and so are their objects)
    ImageHolder *image1;
    QLabel *Label1;
    QLabel *Label2;
    QLabel *Label3;
    QPushButton *Button1;
    SampleList *Liste;
    QPushButton *Button2;
    NumberField *spinedit1; // horizontal shift
    NumberField *spinedit2; // vertical shift
};
