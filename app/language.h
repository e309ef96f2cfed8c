// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>

class QCoreApplication;

// The language of the program's texts, set up before anything is said (the help too).

// The language asked for on the command line (--language de|en, or --language=en), else the
// system's (see systemLanguage).
QByteArray languageAsked(int argc, char *argv[]);

// The system's language where the program speaks it (LANGUAGE, then LC_ALL, LC_MESSAGES or
// LANG, as gettext reads them): "de" or "en"; German for any other.
QByteArray systemLanguage();

// The program's texts in that language, and Qt's own (the standard dialogs'); false for a
// language the program does not speak.
bool speak(const QByteArray &language, QCoreApplication &application);
