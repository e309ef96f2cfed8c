// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLabel>

// A line of read-only text that a readout shows (the map's type, the motion's parts, the
// probe's reading, the map, the function's caption, a hint): selectable, and reached by Tab, so
// that a screen reader reads the text itself, with what it is as its description.
//
// What it is stays the widget's accessible name too: Qt then sends no name change when the
// text changes (Orca 43 cannot speak the one Qt 6.4 sends); the window announces the changes
// that matter (see announcer.h).
class Readout : public QLabel
{
    Q_OBJECT

public:
    Readout(const QString &what, QWidget *parent);
};
