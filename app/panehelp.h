// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class Panel;
class QToolButton;

// A pane's long help, behind a "?" at the right of the pane under its title: shown where it is
// clicked, never as a tooltip over the picture, where a lecturer who points and talks would get
// a yellow bar across it. (Keyboard users hear it as the pane's description.)
QToolButton *addPaneHelp(Panel *pane, const QString &help, const char *name);
