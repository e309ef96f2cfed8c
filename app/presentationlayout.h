// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLayout>
#include <QList>

// The layout of the full-screen view: the sphere as large a square as the screen allows above
// the foot; beside it, where what is left of the width takes at least two thirds of the
// sphere's height, the side pane at the picture pane's 4:3 and the readout under it (hidden
// where it does not); across the foot the map's line, and under it the words of the window's
// strip (the function shown, the map's type, the motion's parts) with "Weiter" at their right.
// Type sizes follow the screen's height.
class PresentationLayout : public QLayout
{
public:
    PresentationLayout(QWidget *sphere, QWidget *side, QWidget *readout, QWidget *map, QWidget *words, QWidget *next);
    ~PresentationLayout() override;

    // The pixel sizes of the map's and the other texts' type for a view of a height: 3% and
    // 2.5% of it, to be read from the back of a room, and never smaller than 24 and 14.
    static int mapType(int height);
    static int readoutType(int height);

    void setGeometry(const QRect &rect) override;
    QSize sizeHint() const override;
    // The parts are given at the start; nothing is added or taken.
    void addItem(QLayoutItem *) override {}
    QLayoutItem *itemAt(int index) const override;
    QLayoutItem *takeAt(int) override { return nullptr; }
    int count() const override { return int(m_parts.size()); }

private:
    enum Part { Sphere, Side, Readout, Map, Words, Next };
    QList<QLayoutItem *> m_parts;
};
