// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sphere/animation.h"

#include <QDialog>

#include <functional>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QSpinBox;
class FileDialog;

// The dialog "Animation speichern": which animation of the view (the map's motion played, its
// flow, once round where it comes back or for a time tau, the function's t, a whole turn of the
// sphere about an axis, the motion to the lesson's next scene), how large, how many frames a
// second and how long; then Qt's own file dialog for the video (WebM, MP4 or GIF). What the view
// does not have (a map, a t, a next scene) is not offered.
class AnimationDialog : public QDialog
{
    Q_OBJECT

public:
    explicit AnimationDialog(QWidget *parent);

    // Shows the dialogs for the view's state (and the motion of the lesson's next scene, where
    // there is one); true when the user confirmed an animation and a file name.
    bool execute(const ViewState &state, const std::optional<SphereMotion> &nextScene = std::nullopt);
    // What was confirmed.
    Animation animation() const { return m_animation; }
    int size() const;
    int framesPerSecond() const;
    int frameCount() const;
    QString fileName() const { return m_fileName; }

    QComboBox *kindChoice() const { return m_kind; }
    QComboBox *axisChoice() const { return m_axis; }
    QCheckBox *periodBox() const { return m_period; }
    QDoubleSpinBox *flowTimeField() const { return m_flowTime; }
    QComboBox *sizeChoice() const { return m_size; }
    QSpinBox *rateField() const { return m_rate; }
    QSpinBox *lengthField() const { return m_length; }
    FileDialog *fileDialog() const { return m_files; }

    // Tests answer the dialog instead of a person (as SaveViewDialog::Answer): the choices, then
    // the file dialog's name.
    using Answer = std::function<bool(AnimationDialog &)>;
    void setAnswer(Answer answer) { m_answer = std::move(answer); }

private:
    QComboBox *m_kind;
    QComboBox *m_axis;
    QCheckBox *m_period;
    QDoubleSpinBox *m_flowTime;
    QComboBox *m_size;
    QSpinBox *m_rate;
    QSpinBox *m_length;
    FileDialog *m_files;
    Answer m_answer;
    bool m_periodic = false; // the map's flow comes back
    std::function<void()> m_follow; // which choices apply to the kind chosen
    Animation m_animation;
    QString m_fileName;
};
