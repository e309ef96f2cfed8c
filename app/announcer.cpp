// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/announcer.h"

Announcer::Announcer(QWidget *window)
    : QWidget(window)
{
    setObjectName(QStringLiteral("announcer"));
    setGeometry(0, 0, 1, 1);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    hide(); // (shown only to speak: shown with its window, it would speak nothing)
    m_settling.setSingleShot(true);
    m_settling.setInterval(settleTime);
    connect(&m_settling, &QTimer::timeout, this, &Announcer::speak);
}

void Announcer::announce(const QString &text)
{
    m_pending = text;
    m_settling.start();
}

void Announcer::speak()
{
    if (m_pending.isEmpty() || !window()->isVisible())
        return;
    m_spoken = m_pending;
    // Shown again, which Qt tells: the notification's name is read when it shows.
    hide();
    show();
}
