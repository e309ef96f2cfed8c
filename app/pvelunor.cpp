// SPDX-License-Identifier: GPL-3.0-or-later
// Velunor: a picture and its view on the Riemann sphere.

#include "app/germantexts.h"
#include "app/uvelunor.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QTimer>

#include <cstdlib>
#include <cstring>

namespace {

// The program's options, the same for the window and for the answers given without one.
struct Options
{
    QCommandLineParser parser;
    QCommandLineOption present {QStringLiteral("present"),
                                QStringLiteral("Zeigt die Kugel gleich bildschirmfüllend, für die Klasse.")};

    Options()
    {
        parser.setApplicationDescription(QStringLiteral("Projektion auf eine Riemannsche Kugel"));
        parser.addHelpOption();
        parser.addVersionOption();
        parser.addOption(present);
        parser.addPositionalArgument(QStringLiteral("DATEI"),
                                     QStringLiteral("Ein Bild, das beim Start geöffnet wird (JPEG, BMP, PNG, GIF, WebP, "
                                                    "TIFF), statt eines Beispielbilds."),
                                     QStringLiteral("[DATEI]"));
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

} // namespace

int main(int argc, char *argv[])
{
    if (asksForHelpOrVersion(argc, argv)) {
        QCoreApplication application(argc, argv);
        nameTheProgram();
        installGermanQtTexts(application);
        Options options;
        options.parser.process(application); // (which answers and ends the program)
        return 0;
    }
    QApplication application(argc, argv);
    nameTheProgram();
    QGuiApplication::setDesktopFileName(QStringLiteral("velunor"));
    installGermanQtTexts(application);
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
