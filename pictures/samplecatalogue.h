// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringList>

// The sample pictures the program carries, as the sample list holds them: each item is the
// title, a TAB and the number of the embedded picture (PUZ followed by the number). The
// numbers are names, not positions; the items are in sorted order. The titles are German; the
// window shows them in its language (QCoreApplication::translate, context "SampleTitles").
const QStringList &sampleCatalogue();

// The resource name of an item's picture, as it is looked up: "puz" followed by the text
// after the first TAB ("Meteora\t74" gives "puz74").
QString sampleResourceName(const QString &catalogueItem);
