// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/readout.h"

// Limits how often a label changes: setText() keeps the newest text in m_pending and shows it at
// once or by a single-shot timer, which 200 ms after a change waits the remaining 300.
Readout::Readout(const QString &what, QWidget *parent)
    : QLabel(parent)
{
    setAccessibleName(what);
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    setFocusPolicy(Qt::StrongFocus); // (Tab reaches it)
    m_nextChange.setSingleShot(true);
    connect(&m_nextChange, &QTimer::timeout, this, &Readout::showPending);
}

void Readout::setText(const QString &text)
{
    m_pending = text;
    if (m_nextChange.isActive())
        return; // (shown when it fires)
    if (m_sinceChange.isValid() && m_sinceChange.elapsed() < changeInterval)
        m_nextChange.start(int(changeInterval - m_sinceChange.elapsed()));
    else
        showPending();
}

void Readout::showPending()
{
    // An unchanged text must not restart the clock, or the next real change would wait needlessly.
    if (m_pending == text())
        return;
    QLabel::setText(m_pending);
    m_sinceChange.start();
}
