// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/language.h"

#include "app/germantexts.h"

#include <QCoreApplication>
#include <QTranslator>

#include <cstring>

QByteArray languageAsked(int argc, char *argv[])
{
    for (int k = 1; k < argc; ++k) {
        if (std::strcmp(argv[k], "--language") == 0 && k + 1 < argc)
            return argv[k + 1];
        if (std::strncmp(argv[k], "--language=", 11) == 0)
            return argv[k] + 11;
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
