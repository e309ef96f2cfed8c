// SPDX-License-Identifier: GPL-3.0-or-later
#include "pictures/samplecatalogue.h"

const QStringList &sampleCatalogue()
{
    static const QStringList items {
        QStringLiteral("Adam-Ries-Museum\t93"),
        QStringLiteral("Azure-Window\t75"),
        QStringLiteral("Basilius-Kathedrale\t65"),
        QStringLiteral("Burg Kriebstein\t91"),
        QStringLiteral("Delphi\t72"),
        QStringLiteral("Dresden-Zwinger\t105"),
        QStringLiteral("Felsendom\t62"),
        QStringLiteral("Foto\t10"),
        QStringLiteral("Haus des Lehrers\t100"),
        QStringLiteral("Hiroshima-Memorial\t70"),
        QStringLiteral("Kreidefelsen\t78"),
        QStringLiteral("Meteora\t74"),
        QStringLiteral("Spaghettimonster\t7"),
        QStringLiteral("Taj Mahal\t37"),
    };
    return items;
}

QString sampleResourceName(const QString &catalogueItem)
{
    const qsizetype tab = catalogueItem.indexOf(QLatin1Char('\t'));
    return QStringLiteral("puz") + catalogueItem.mid(tab + 1);
}
