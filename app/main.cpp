// SPDX-License-Identifier: GPL-3.0-or-later
// Velunor: a picture and its view on the Riemann sphere.

#include "app/language.h"
#include "app/mainwindow.h"
#include "pictures/atomicwrite.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// (marked for the translators' tools, translated where it is used)
QString translated(const char *text)
{
    return QCoreApplication::translate("Velunor", text);
}

// The program's options, the same for the window and for the answers given without one.
struct Options
{
    QCommandLineParser parser;
    QCommandLineOption present {QStringLiteral("present"), translated(QT_TRANSLATE_NOOP("Velunor", "Zeigt die Kugel gleich bildschirmfüllend, für die Klasse."))};
    QCommandLineOption language {QStringLiteral("language"),
                                 translated(QT_TRANSLATE_NOOP("Velunor", "Die Sprache der Texte: de (Deutsch, die Vorgabe) oder en (Englisch).")),
                                 QStringLiteral("de|en"), QStringLiteral("de")};

    Options()
    {
        parser.setApplicationDescription(translated(QT_TRANSLATE_NOOP("Velunor", "Projektion auf eine Riemannsche Kugel")));
        parser.addHelpOption();
        parser.addVersionOption();
        parser.addOption(present);
        parser.addOption(language);
        parser.addPositionalArgument(translated(QT_TRANSLATE_NOOP("Velunor", "DATEI")),
                                     translated(QT_TRANSLATE_NOOP("Velunor", "Ein Bild, das beim Start geöffnet wird (JPEG, BMP, PNG, GIF, WebP, "
                                                "TIFF), statt eines Beispielbilds.")),
                                     translated(QT_TRANSLATE_NOOP("Velunor", "[DATEI]")));
    }
};

// --help and --version are answered without a display: a terminal, a package's checks or a
// school's deployment script ask for them where there is none.
bool asksForHelpOrVersion(int argc, char *argv[])
{
    for (int k = 1; k < argc; ++k)
        for (const char *option : {"-h", "--help", "-?", "-v", "--version", "--help-all"})
            if (std::strcmp(argv[k], option) == 0)
                return true;
    return false;
}

void nameTheProgram()
{
    QCoreApplication::setApplicationName(QStringLiteral("Velunor"));
    QCoreApplication::setApplicationVersion(QStringLiteral(VELUNOR_VERSION));
}

[[noreturn]] void unknownLanguage(const QByteArray &language)
{
    std::fprintf(stderr, "Unbekannte Sprache: %s (de oder en)\n", language.constData());
    std::exit(2);
}

} // namespace

int main(int argc, char *argv[])
{
    if (asksForHelpOrVersion(argc, argv)) {
        QCoreApplication application(argc, argv);
        nameTheProgram();
        if (!speak(languageAsked(argc, argv), application))
            unknownLanguage(languageAsked(argc, argv));
        Options options;
        options.parser.process(application); // (which answers and ends the program)
        return 0;
    }
    QApplication application(argc, argv);
    removeTemporaryFilesOnSignals(); // (a save stopped by the session's end leaves nothing behind)
    nameTheProgram();
    QGuiApplication::setDesktopFileName(QStringLiteral("velunor"));
    if (!speak(languageAsked(argc, argv), application))
        unknownLanguage(languageAsked(argc, argv));
    Options options;
    options.parser.process(application);

    Tkaform kaform;
    if (!options.parser.positionalArguments().isEmpty())
        kaform.setStartFile(options.parser.positionalArguments().constFirst());
    kaform.show();
    if (options.parser.isSet(options.present))
        QTimer::singleShot(0, &kaform, &Tkaform::togglePresentation);
    const int status = application.exec();
    // The window is closed: a load still running is stopped, and the program does not wait for
    // a decoder that cannot be (nothing of it is kept).
    if (!kaform.stopLoads(100))
        std::_Exit(status);
    return status;
}
