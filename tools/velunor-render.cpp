// velunor-render: the sphere view of a picture as an image file, for slides, worksheets and
// batch work. It loads and projects exactly as the window does and writes what the left
// pane would show.

#include "pictures/embeddedpictures.h"
#include "raster/failure.h"
#include "pictures/picturefile.h"
#include "sphere/sphereprojector.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>
#include <QImageWriter>
#include <QRegularExpression>
#include <QSaveFile>

#include <cstdio>
#include <optional>

namespace {

enum ExitStatus { Success = 0, Failed = 1, UsageError = 2 };

const char *const usageLine = "Usage: velunor-render [-x H] [-y V] [--filter 1|2] INPUT OUTPUT\n"
                              "Try 'velunor-render --help' for more information.\n";

struct Request
{
    int h = 0;
    int v = 0;
    std::optional<PictureFilter> filter;
    QString input;
    QString output;
    QByteArray outputFormat;
};

void printLine(FILE *stream, const QString &text)
{
    std::fputs(qPrintable(text + QLatin1Char('\n')), stream);
}

[[noreturn]] void usageError(const QString &problem)
{
    printLine(stderr, problem);
    std::fputs(usageLine, stderr);
    std::exit(UsageError);
}

int shiftValue(const QCommandLineParser &parser, const QCommandLineOption &option)
{
    bool ok = false;
    const int value = parser.value(option).toInt(&ok);
    if (!ok)
        usageError(QStringLiteral("The shift must be an integer: %1").arg(parser.value(option)));
    return value;
}

Request parseArguments(const QCoreApplication &app)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(
        "Projects a picture onto the Riemann sphere and writes the 480 x 480 view that Velunor's\n"
        "left pane shows: the picture is stretched to a 960 x 960 square, shifted by H and V, and\n"
        "the disk inscribed in the square is carried by inverse stereographic projection onto the\n"
        "lower hemisphere, seen from below.\n"
        "\n"
        "Exit status: 0 on success; 1 when the picture cannot be loaded or the output cannot be\n"
        "written (the message is the first line on standard error, and no output file is left\n"
        "behind); 2 for a usage error.");
    parser.addHelpOption();
    const QCommandLineOption horizontal({"x", "horizontal"}, "Horizontal shift (an integer, default 0).", "H", "0");
    const QCommandLineOption vertical({"y", "vertical"}, "Vertical shift (an integer, default 0).", "V", "0");
    const QCommandLineOption filter(
        "filter",
        "How INPUT is read: 1 as JPEG whatever its extension, 2 by its extension (.bmp, .jpg, .jpeg). "
        "Without this option a name ending in .bmp is read with 2, any other with 1.",
        "1|2");
    parser.addOptions({horizontal, vertical, filter});
    parser.addPositionalArgument("INPUT",
                                 "The picture: a JPEG or BMP file, or one of the samples the program "
                                 "carries, named puz7, puz10, ... puz105 (any letter case).");
    parser.addPositionalArgument("OUTPUT", "The sphere view to write, as PNG or BMP by its extension.");

    if (!parser.parse(app.arguments()))
        usageError(parser.errorText());
    if (parser.isSet("help"))
        parser.showHelp(Success);
    if (parser.positionalArguments().size() != 2)
        usageError(QStringLiteral("Expected INPUT and OUTPUT."));

    Request request;
    request.h = shiftValue(parser, horizontal);
    request.v = shiftValue(parser, vertical);
    if (parser.isSet(filter)) {
        const QString value = parser.value(filter);
        if (value == u"1")
            request.filter = PictureFilter::Jpeg;
        else if (value == u"2")
            request.filter = PictureFilter::Picture;
        else
            usageError(QStringLiteral("The filter must be 1 or 2: %1").arg(value));
    }
    request.input = parser.positionalArguments().at(0);
    request.output = parser.positionalArguments().at(1);
    request.outputFormat = QFileInfo(request.output).suffix().toLower().toLatin1();
    if (request.outputFormat != "png" && request.outputFormat != "bmp")
        usageError(QStringLiteral("OUTPUT must end in .png or .bmp: %1").arg(request.output));
    return request;
}

// A name such as puz74 (any letter case) names one of the sample pictures the program carries.
bool namesASample(const QString &input)
{
    static const QRegularExpression sampleName(QStringLiteral("^puz[0-9]+$"),
                                               QRegularExpression::CaseInsensitiveOption);
    return sampleName.match(input).hasMatch();
}

QImage loadInput(const Request &request)
{
    if (namesASample(request.input))
        return LoadJpegResource(request.input);
    const PictureFilter filter = request.filter.value_or(
        request.input.endsWith(QLatin1String(".bmp"), Qt::CaseInsensitive) ? PictureFilter::Picture
                                                                           : PictureFilter::Jpeg);
    return loadPictureFile(request.input, filter);
}

// Writes through a temporary file that only replaces OUTPUT once all of it is written.
void save(const QImage &image, const Request &request)
{
    QSaveFile file(request.output);
    QImageWriter writer(&file, request.outputFormat);
    if (!file.open(QIODevice::WriteOnly) || !writer.write(image) || !file.commit())
        throw Failure(QStringLiteral("Cannot create file %1").arg(request.output));
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName("velunor-render");
    QCoreApplication::setApplicationVersion(QStringLiteral(VELUNOR_VERSION));

    const Request request = parseArguments(app);
    try {
        SphereProjector projector;
        projector.setPicture(loadInput(request));
        projector.setShift(request.h, request.v);
        save(projector.sphereView(), request);
    } catch (const Failure &failure) {
        printLine(stderr, shownErrorText(failure.message()));
        return Failed;
    }
    return Success;
}
