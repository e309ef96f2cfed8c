// Velunor: a picture and its view on the Riemann sphere.

#include "app/germantexts.h"
#include "app/uvelunor.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Velunor"));
    QGuiApplication::setDesktopFileName(QStringLiteral("velunor"));
    installGermanQtTexts(application);

    Tkaform kaform;
    kaform.show();
    return application.exec();
}
