// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sphere/view.h"

#include <QDialog>
#include <QTimer>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QSlider;

// The dialog "Funktion f(z)", beside the window while it is open: a formula typed as a teacher
// writes it (or one of the examples), how it is drawn (the picture pulled back, the phase, the
// phase with contours), the colour-blind wheel, and the parameter t (a slider, or played from 0
// to 1). Each valid formula shows at once on the sphere and in the plane after the motion; a
// fault is named at the field, and the views keep the last valid one. "z" pulled back is the
// picture's own view.
class FunctionDialog : public QDialog
{
    Q_OBJECT

public:
    FunctionDialog(View &view, QWidget *parent);

    QComboBox *formulaField() const { return m_formula; }
    QComboBox *modeChoice() const { return m_mode; }
    QCheckBox *colourBlindBox() const { return m_colourBlind; }
    QSlider *parameterSlider() const { return m_parameter; }
    QLabel *faultLabel() const { return m_fault; }

    // The fault of a formula in words, at its place.
    static QString faultText(const Formula::Fault &fault);

private:
    // Reads the fields into the view, where the formula is valid.
    void apply();

    View &m_view;
    QComboBox *m_formula;
    QComboBox *m_mode;
    QCheckBox *m_colourBlind;
    QSlider *m_parameter;
    QPushButton *m_play;
    QLabel *m_fault;
    QTimer m_playing;
};
