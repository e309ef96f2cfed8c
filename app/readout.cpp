// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/readout.h"

Readout::Readout(const QString &what, QWidget *parent)
    : QLabel(parent)
{
    setAccessibleName(what);
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    setFocusPolicy(Qt::StrongFocus);
}
