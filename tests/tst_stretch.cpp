// SPDX-License-Identifier: GPL-3.0-or-later
#include "raster/stretch.h"

#include <QRandomGenerator>
#include <QTest>

#include <cmath>

namespace {

// A picture of noise in the given format; a palette picture gets a short palette, and some
// of its pixels point beyond it.
QImage noise(int width, int height, QImage::Format format)
{
    QRandomGenerator random(quint32(width * 31 + height * 7 + format));
    QImage picture(width, height, QImage::Format_ARGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            picture.setPixel(x, y, random.generate());
    if (format != QImage::Format_Indexed8)
        return picture.convertToFormat(format);
    QImage indexed(width, height, QImage::Format_Indexed8);
    QList<QRgb> palette;
    for (int i = 0; i < 200; ++i)
        palette << random.generate();
    indexed.setColorTable(palette);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            indexed.scanLine(y)[x] = uchar(random.bounded(256));
    return indexed;
}

} // namespace

// The stretch converts pixels to 32 bits as it takes them; the result must be what Qt's own
// conversion followed by taking the pixel under each target pixel's centre gives.
class TestStretch : public QObject
{
    Q_OBJECT

private slots:
    void matchesConvertingFirst_data()
    {
        QTest::addColumn<InstructionSet>("set");
        QTest::addColumn<QImage>("picture");
        QTest::addColumn<QSize>("target");
        const QImage::Format formats[]
            = {QImage::Format_RGB32,  QImage::Format_BGR888, QImage::Format_RGB888, QImage::Format_Indexed8,
               QImage::Format_ARGB32, QImage::Format_Mono,   QImage::Format_RGB16};
        // Every instruction set this processor runs: the byte shuffle (AVX-512 VBMI) and the
        // plain way.
        for (InstructionSet set : setsOfThisProcessor())
            for (QImage::Format format : formats)
                // Enlarged, copied, made a little or much smaller, and to a width that is no
                // multiple of sixteen: the quick shuffle of sixteen pixels and the plain way.
                for (QSize size : {QSize(480, 360), QSize(37, 23), QSize(1201, 5), QSize(3001, 3)})
                    for (QSize target : {QSize(960, 960), QSize(480, 360), QSize(100, 7)})
                        QTest::addRow("%s, format %d, %dx%d to %dx%d", qPrintable(nameOf(set)), int(format),
                                      size.width(), size.height(), target.width(), target.height())
                            << set << noise(size.width(), size.height(), format) << target;
    }
    void matchesConvertingFirst()
    {
        QFETCH(InstructionSet, set);
        QFETCH(QImage, picture);
        QFETCH(QSize, target);
        const QImage stretched = stretchedCopy(picture, target.width(), target.height(), set);
        const QImage converted = picture.convertToFormat(QImage::Format_RGB32);
        QCOMPARE(stretched.size(), target);
        for (int y = 0; y < target.height(); ++y)
            for (int x = 0; x < target.width(); ++x) {
                const int sx = int(std::floor((x + 0.5) * picture.width() / target.width()));
                const int sy = int(std::floor((y + 0.5) * picture.height() / target.height()));
                if (stretched.pixel(x, y) != converted.pixel(sx, sy))
                    QFAIL(qPrintable(QString("line %1, column %2").arg(y).arg(x)));
            }
    }

    // VELUNOR_ISA forces a set; one the processor lacks gives the best one below it.
    void environmentChoosesTheInstructionSet()
    {
        const InstructionSet best = setsOfThisProcessor().back();
        const auto chosenWith = [](const char *value) {
            qputenv("VELUNOR_ISA", value);
            const InstructionSet set = chosenInstructionSet();
            qunsetenv("VELUNOR_ISA");
            return set;
        };
        QCOMPARE(chosenInstructionSet(), best);
        QCOMPARE(chosenWith("baseline"), InstructionSet::Baseline);
        QCOMPARE(chosenWith("AVX2"), runsOnThisProcessor(InstructionSet::Avx2) ? InstructionSet::Avx2
                                                                                : InstructionSet::Baseline);
        QCOMPARE(chosenWith("avx512"), best);
        QCOMPARE(chosenWith("something else"), best);
        QCOMPARE(setsOfThisProcessor().front(), InstructionSet::Baseline);
    }

    void samePictureIsCopiedUnchanged()
    {
        const QImage picture = noise(480, 360, QImage::Format_RGB32);
        QCOMPARE(stretchedCopy(picture, 480, 360, chosenInstructionSet()), picture);
        QVERIFY(stretchedCopy(QImage(), 480, 360, chosenInstructionSet()).isNull());
    }

    // A sample is scaled by 2 across and by 8/3 down into the working square.
    void sampleFillsTheWorkingSquare()
    {
        const QImage sample = noise(480, 360, QImage::Format_RGB32);
        const QImage square = stretchedCopy(sample, 960, 960, chosenInstructionSet());
        QCOMPARE(square.pixel(959, 959), sample.pixel(479, 359));
        QCOMPARE(square.pixel(2 * 123 + 1, 8), sample.pixel(123, 3));
        QCOMPARE(square.pixel(0, 0), sample.pixel(0, 0));
        QCOMPARE(square.pixel(1, 2), sample.pixel(0, 0));
        QCOMPARE(square.pixel(2, 3), sample.pixel(1, 1));
    }
};

QTEST_APPLESS_MAIN(TestStretch)
#include "tst_stretch.moc"
