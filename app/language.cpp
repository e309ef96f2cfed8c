// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/language.h"

#include "app/germantexts.h"

#include <QCoreApplication>
#include <QTranslator>

#include <cctype>
#include <cstring>

QByteArray languageAsked(int argc, char *argv[])
{
    for (int k = 1; k < argc; ++k) {
        if (std::strcmp(argv[k], "--language") == 0 && k + 1 < argc)
            return argv[k + 1];
        if (std::strncmp(argv[k], "--language=", 11) == 0)
            return argv[k] + 11;
    }
    return systemLanguage();
}

QByteArray systemLanguage()
{
    // As gettext reads them: LANGUAGE's list first, then the first of LC_ALL, LC_MESSAGES and
    // LANG that is set. "en_GB.UTF-8" is English; "C" and "POSIX" name no language.
    QByteArrayList asked = qgetenv("LANGUAGE").split(':');
    for (const char *variable : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const QByteArray value = qgetenv(variable); !value.isEmpty()) {
            asked << value;
            break;
        }
    for (const QByteArray &locale : std::as_const(asked)) {
        qsizetype letters = 0; // (the language: the letters before "_", "." or "@")
        while (letters < locale.size() && std::isalpha(static_cast<unsigned char>(locale[letters])))
            ++letters;
        const QByteArray language = locale.left(letters);
        if (language == "de" || language == "en")
            return language;
    }
    return "de";
}

bool speak(const QByteArray &language, QCoreApplication &application)
{
    if (language == "de")
        return installGermanQtTexts(application), true;
    if (language != "en")
        return false;
    auto *english = new QTranslator(&application);
    if (english->load(QStringLiteral(":/i18n/velunor_en.qm")))
        QCoreApplication::installTranslator(english);
    return true; // (Qt's own texts are English as they stand)
}
