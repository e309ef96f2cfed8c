// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/readout.h"

class View;

// The Möbius map of the motion under the sphere (mapLabel), once the sphere has moved: in a
// teacher's form with its words where it is simple (see MathText::described), on two lines
// where it is long; the normalised coefficients as its tooltip (and so in its description).
class MapLabel : public Readout
{
    Q_OBJECT

public:
    MapLabel(const View &view, QWidget *parent);

private:
    void follow();

    const View &m_view;
};
