// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

class QCheckBox;
class QPushButton;
class QRadioButton;
class QWidget;
class View;

// What the window shows beyond its original controls, above and under the picture: a row with
// "Hoher Kontrast", "Funktion f(z) …" and "Vollbild (F11)"; the overlays "Koordinatengitter",
// "Polarkoordinaten", "Beschriftung"; and under the picture the right pane's choice,
// "Originalbild" or "Bild nach der Möbius-Abbildung"; and in the control strip "Seitenverhältnis
// beibehalten". Each row is laid out by Qt, so that each control takes what its text needs in
// either language. The boxes write into the view and follow it.
class OverlayRow : public QObject
{
    Q_OBJECT

public:
    // In the right pane (rightPane) and the control strip (strip).
    OverlayRow(View &view, QWidget *rightPane, QWidget *strip);

    QCheckBox *highContrastBox;
    QPushButton *functionButton;
    QPushButton *presentButton;
    QCheckBox *gridBox;
    QCheckBox *polarBox;
    QCheckBox *labelsBox;
    QRadioButton *showPicture;
    QRadioButton *showPlane;
    QCheckBox *keepAspectBox;

signals:
    void functionAsked();
    void fullScreenAsked();

private:
    // The boxes as the view has it (changed elsewhere too: a saved lesson, undo).
    void follow();

    View &m_view;
};
