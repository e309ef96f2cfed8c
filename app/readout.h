// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QElapsedTimer>
#include <QLabel>
#include <QTimer>

// A line of read-only text that a readout shows (the map's type, the motion's parts, the
// probe's reading, the map, the function's caption, a hint): selectable, and reached by Tab, so
// that a screen reader reads the text itself (its name), with what it is (and its tooltip) as
// its description.
//
// What it is stays the widget's accessible name too: Qt then sends no name change when the
// text changes (Orca 43 cannot speak the one Qt 6.4 sends); the window announces the changes
// that matter (see announcer.h).
class Readout : public QLabel
{
    Q_OBJECT

public:
    Readout(const QString &what, QWidget *parent);

    // Shows the text: at once after a pause, and otherwise at most every changeInterval (the
    // last text always), so that a motion or a flow playing, which changes it at every frame,
    // neither floods a screen reader (Qt sends three events for every change of a label's
    // text) nor flickers past the eye.
    void setText(const QString &text);

    static constexpr int changeInterval = 500; // milliseconds

private:
    void showPending();

    QString m_pending;
    QElapsedTimer m_sinceChange;
    QTimer m_nextChange;
};
