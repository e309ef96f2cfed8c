// Velunor: a picture and its view on the Riemann sphere.

#include "app/germantexts.h"
#include "app/uvelunor.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QTimer>

#include <cstdlib>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Velunor"));
    QGuiApplication::setDesktopFileName(QStringLiteral("velunor"));
    installGermanQtTexts(application);

    QCommandLineParser options;
    options.setApplicationDescription(QStringLiteral("Projektion auf eine Riemannsche Kugel"));
    options.addHelpOption();
    const QCommandLineOption present(QStringLiteral("present"),
                                     QStringLiteral("Zeigt die Kugel gleich bildschirmfüllend, für die Klasse."));
    options.addOption(present);
    options.process(application);

    Tkaform kaform;
    kaform.show();
    if (options.isSet(present))
        QTimer::singleShot(0, &kaform, &Tkaform::togglePresentation);
    const int status = application.exec();
    // The window is closed: a load still running is stopped, and the program does not wait for
    // a decoder that cannot be (nothing of it is kept).
    if (!kaform.stopLoads(100))
        std::_Exit(status);
    return status;
}
