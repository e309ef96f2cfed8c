// SPDX-License-Identifier: GPL-3.0-or-later
// velunor-make-samples: draws the sample pictures the program carries and writes them as
// JPEG files, PUZ<number>.jpg, into the given folder (the project's resources/). Run it only
// when a picture has changed; it draws the same pictures on every run.

#include "scenes.h"

#include "pictures/samplecatalogue.h"

#include <QDir>
#include <QGuiApplication>
#include <QImageWriter>

#include <cstdio>
#include <map>

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fputs("usage: velunor-make-samples <folder>\n", stderr);
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));

    const std::map<QString, QImage (*)()> drawings {
        {"puz93", drawAdamRiesMuseum},    {"puz75", drawAzureWindow},  {"puz65", drawBasiliusKathedrale},
        {"puz91", drawBurgKriebstein},    {"puz72", drawDelphi},       {"puz105", drawDresdenZwinger},
        {"puz62", drawFelsendom},         {"puz10", drawFoto},         {"puz100", drawHausDesLehrers},
        {"puz70", drawHiroshimaMemorial}, {"puz78", drawKreidefelsen}, {"puz74", drawMeteora},
        {"puz7", drawSpaghettimonster},   {"puz37", drawTajMahal},
    };

    for (const QString &item : sampleCatalogue()) {
        const QString name = sampleResourceName(item);
        const auto drawing = drawings.find(name);
        if (drawing == drawings.end()) {
            std::fprintf(stderr, "no drawing for %s\n", qPrintable(name));
            return 1;
        }
        // Baseline JFIF with libjpeg's default sampling (2 x 2 for brightness, 1 x 1 for colour).
        const QString file = folder.filePath(name.toUpper() + ".jpg");
        QImageWriter writer(file, "jpeg");
        writer.setQuality(88);
        writer.setOptimizedWrite(true);
        if (!writer.write(drawing->second().convertToFormat(QImage::Format_RGB888))) {
            std::fprintf(stderr, "%s: %s\n", qPrintable(file), qPrintable(writer.errorString()));
            return 1;
        }
        std::printf("%s (%s)\n", qPrintable(file), qPrintable(item.section('\t', 0, 0)));
    }
    return 0;
}
