// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/announcer.h"

#include <algorithm>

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

void Announcer::announce(const QString &text, const QString &subject)
{
    const auto same = std::find_if(m_pending.begin(), m_pending.end(), [&](const auto &pending) { return pending.first == subject; });
    if (same != m_pending.end())
        same->second = text;
    else
        m_pending.append({subject, text});
    m_settling.start();
}

void Announcer::speak()
{
    QStringList texts;
    for (const auto &[subject, text] : std::as_const(m_pending))
        if (!text.isEmpty())
            texts << text;
    m_pending.clear();
    if (texts.isEmpty() || !window()->isVisible())
        return;
    m_spoken = texts.join(u'\n');
    // Shown again, which Qt tells: the notification's name is read when it shows.
    hide();
    show();
}
