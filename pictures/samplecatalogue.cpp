// SPDX-License-Identifier: GPL-3.0-or-later
#include "pictures/samplecatalogue.h"

namespace {

// The samples' titles (German, marked for the translators' tools: the window shows them in its
// language through QCoreApplication::translate, context "SampleTitles") and numbers.
struct Sample
{
    const char *title;
    int number;
};
// Nothing sorts these later: their order here is the order of the list, so a new title goes in
// where it sorts. QT_TRANSLATE_NOOP only marks a title and leaves the German text as it is, so an
// item reads the same whatever the window's language.
constexpr Sample samples[] {
    {QT_TRANSLATE_NOOP("SampleTitles", "Adam-Ries-Museum"), 93},   {QT_TRANSLATE_NOOP("SampleTitles", "Azure-Window"), 75},
    {QT_TRANSLATE_NOOP("SampleTitles", "Basilius-Kathedrale"), 65}, {QT_TRANSLATE_NOOP("SampleTitles", "Burg Kriebstein"), 91},
    {QT_TRANSLATE_NOOP("SampleTitles", "Delphi"), 72},              {QT_TRANSLATE_NOOP("SampleTitles", "Dresden-Zwinger"), 105},
    {QT_TRANSLATE_NOOP("SampleTitles", "Felsendom"), 62},           {QT_TRANSLATE_NOOP("SampleTitles", "Foto"), 10},
    {QT_TRANSLATE_NOOP("SampleTitles", "Haus des Lehrers"), 100},   {QT_TRANSLATE_NOOP("SampleTitles", "Hiroshima-Memorial"), 70},
    {QT_TRANSLATE_NOOP("SampleTitles", "Kreidefelsen"), 78},        {QT_TRANSLATE_NOOP("SampleTitles", "Meteora"), 74},
    {QT_TRANSLATE_NOOP("SampleTitles", "Spaghettimonster"), 7},     {QT_TRANSLATE_NOOP("SampleTitles", "Taj Mahal"), 37},
};

} // namespace

const QStringList &sampleCatalogue()
{
    // Made once, at the first call, and kept until the program ends, so the reference handed out
    // stays valid.
    static const QStringList items = [] {
        QStringList made;
        for (const Sample &sample : samples)
            made << QStringLiteral("%1\t%2").arg(QString::fromUtf8(sample.title)).arg(sample.number);
        return made;
    }();
    return items;
}

QString sampleResourceName(const QString &catalogueItem)
{
    const qsizetype tab = catalogueItem.indexOf(QLatin1Char('\t'));
    // Without a TAB, indexOf gives -1 and mid(0) takes the whole text: a bare "74" gives "puz74"
    // too.
    return QStringLiteral("puz") + catalogueItem.mid(tab + 1);
}
