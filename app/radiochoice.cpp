// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/radiochoice.h"

#include <QEvent>

// Handles the shortcut of an enabled button itself, without a second click if already checked;
// QRadioButton gets the rest.
bool RadioChoice::event(QEvent *event)
{
    if (event->type() == QEvent::Shortcut && isEnabled()) {
        if (!isChecked())
            click();
        setFocus(Qt::ShortcutFocusReason);
        return true;
    }
    return QRadioButton::event(event);
}
