// Velunor: a picture and its view on the Riemann sphere.

#include "app/germantexts.h"
#include "app/uvelunor.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QTimer>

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
    return application.exec();
}
