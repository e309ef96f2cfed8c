// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QCoreApplication;

// Installs Qt's own German translations (qtbase_de, from Qt's translations folder), so that
// the standard dialogs, the open dialog and the message box among them, speak German as the
// program does, whatever language the system is set to. The program's own texts are German
// as they stand. Returns false where the translations are not installed.
bool installGermanQtTexts(QCoreApplication &application);
