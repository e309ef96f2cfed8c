// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/panehelp.h"

#include "app/panel.h"
#include "app/windowstyle.h"

#include <QCoreApplication>
#include <QToolButton>
#include <QWhatsThis>

using namespace WindowStyle;

// Puts a "?" button on a pane, keeps it at the right edge as the pane changes size, and shows the
// help just below it when clicked. The pane is the button's parent and deletes it.
QToolButton *addPaneHelp(Panel *pane, const QString &help, const char *name)
{
    auto *button = named(new QToolButton(pane), name);
    button->setText(QStringLiteral("?"));
    button->setAutoRaise(true);
    button->setFont(verdana(14, true));
    setTextColour(button, navy);
    // Focus by Tab only: a click on the button does not take the focus from a pane, which would
    // end its keyboard probe.
    button->setFocusPolicy(Qt::TabFocus);
    // (under the title, right of the sphere's disk and of the right pane's rows)
    const auto place = [pane, button] { button->setGeometry(pane->width() - 34, 42, 24, 24); };
    // Placed once by hand, as resized() comes only with a change of size. In a pane 490 wide the
    // button starts at 456 and leaves 10 px at its right.
    place();
    button->raise();
    QObject::connect(pane, &Panel::resized, button, place);
    button->setAccessibleName(QCoreApplication::translate("PaneHelp", "Hilfe"));
    button->setToolTip(QCoreApplication::translate("PaneHelp", "Was man hier mit Maus und Tasten tun kann"));
    button->setAccessibleDescription(help);
    button->setWhatsThis(help);
    QObject::connect(button, &QToolButton::clicked, button, [button] {
        QWhatsThis::showText(button->mapToGlobal(QPoint(0, button->height())), button->whatsThis(), button);
    });
    return button;
}
