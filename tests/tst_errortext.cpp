// SPDX-License-Identifier: GPL-3.0-or-later
#include "raster/failure.h"

#include <QTest>

// The error box and the command-line tool append a full stop when the message's last
// character sorts after "." in character code order.
class TestErrorText : public QObject
{
    Q_OBJECT

private slots:
    void fullStopRule_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("shown");
        // "3" is 0x33 and the full stop 0x2E, so the stop is added.
        QTest::newRow("digit") << "JPEG error #53"
                               << "JPEG error #53.";
        QTest::newRow("letter") << "Resource puz74 not found"
                                << "Resource puz74 not found.";
        // The closing parenthesis is 0x29, below 0x2E, so the message stays as it is.
        QTest::newRow("closing parenthesis sorts before the full stop") << "Unknown picture file extension (.xyz)"
                                                                        << "Unknown picture file extension (.xyz)";
        // The comparison is strict: a full stop does not sort after itself, so it is not doubled.
        QTest::newRow("already a full stop") << "Done."
                                             << "Done.";
        QTest::newRow("minus sorts before") << "ends in -"
                                            << "ends in -";
        // The slash, 0x2F, is the very next code after the full stop and so marks the boundary
        // from above.
        QTest::newRow("slash sorts after") << "Cannot open file /tmp/"
                                           << "Cannot open file /tmp/.";
        // Beyond ASCII the rule still holds: Ö is U+00D6.
        QTest::newRow("umlaut") << QString::fromUtf8("Datei Ö") << QString::fromUtf8("Datei Ö.");
        QTest::newRow("exclamation mark sorts before") << "Stop!"
                                                       << "Stop!";
        // There is no last character to compare, and the text must stay empty.
        QTest::newRow("empty") << ""
                               << "";
    }
    void fullStopRule()
    {
        QFETCH(QString, message);
        QFETCH(QString, shown);
        QCOMPARE(shownErrorText(message), shown);
    }
};

QTEST_APPLESS_MAIN(TestErrorText)
#include "tst_errortext.moc"
