// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sphere/view.h"

#include <QDialog>
#include <QTimer>

class Announcer;
class Guard;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QSlider;

// The dialog "Funktion f(z)", beside the window while it is open: a formula typed as a teacher
// writes it (or one of the examples), how it was read (its maths form, under the field), how it
// is drawn (the picture pulled back, the phase, the phase with contours), the colour-blind wheel,
// and the parameter t (a slider with its value, or played from 0 to 1, once or back and forth
// until stopped). A valid formula shows on the sphere and in the plane after the motion once the
// typing pauses (not every prefix of what is typed is drawn); a fault is named at the field, and
// the views keep the last valid one. "z" pulled back is the picture's own view.
class FunctionDialog : public QDialog
{
    Q_OBJECT

public:
    // t's frames are played through guarded: a failure stops t, and is shown once.
    FunctionDialog(View &view, const Guard &guarded, QWidget *parent);

    // The fields show the view's function as it stands (a scene opened), nothing applied.
    void showFunction();
    ~FunctionDialog() override;

    QComboBox *formulaField() const { return m_formula; }
    QComboBox *modeChoice() const { return m_mode; }
    QCheckBox *colourBlindBox() const { return m_colourBlind; }
    QComboBox *repeatChoice() const { return m_pictureRepeat; }
    QSlider *parameterSlider() const { return m_parameter; }
    QLabel *parameterValue() const { return m_parameterValue; }
    QPushButton *playButton() const { return m_play; }
    QCheckBox *repeatBox() const { return m_repeat; }
    QLabel *faultLabel() const { return m_fault; }
    QLabel *readBackLabel() const { return m_readBack; }
    // Whether t plays.
    bool playing() const { return m_playing.isActive(); }
    // Stops t where it is, if it plays.
    void stopPlaying();

private:
    // Speaks a fault or read-back that differs from the last one spoken.
    void announceOnce(const QString &text);
    // Reads the fields into the view, where the formula is valid.
    void apply();
    // t plays from 0, or stops; the button says which it will do.
    void playOrStop();
    void showPlaying();
    // One frame of t's play: a step of the slider, turning at the ends where it repeats.
    void stepParameter();

    View &m_view;
    QComboBox *m_formula;
    QComboBox *m_mode;
    QCheckBox *m_colourBlind;
    QComboBox *m_pictureRepeat; // the picture once, repeated or mirrored (for the pull-back)
    QSlider *m_parameter;
    QLabel *m_parameterValue;
    QPushButton *m_play;
    QCheckBox *m_repeat;
    QLabel *m_fault;
    QLabel *m_readBack;
    Announcer *m_announcer; // speaks the fault or the read-back as it changes
    QString m_announced;
    QTimer m_playing;
    QTimer m_typing; // a pause in typing before the formula is taken
    int m_direction = 1; // the way t plays: up or, repeating, down
};
