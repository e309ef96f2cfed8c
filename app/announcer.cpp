// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/announcer.h"

#include <QAccessible>

Announcer::Announcer(QWidget *window)
    : QWidget(window)
{
    setObjectName(QStringLiteral("announcer"));
    setGeometry(0, 0, 1, 1);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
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
    if (m_pending.isEmpty() || !isVisible())
        return;
    m_spoken = m_pending;
    // (shown again: the notification's name is read when it shows)
    QAccessibleEvent shown(this, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
}
