// SPDX-License-Identifier: GPL-3.0-or-later
// F1: the help page, in the program's language, names every key of the window (and so does the
// man page), and shows the pictures the program draws for it.
#include "app/helpwindow.h"
#include "windowtest.h"

#include <QAbstractButton>
#include <QAction>
#include <QShortcut>
#include <QTextBrowser>
#include <QTranslator>

namespace {

// Every key of the window: its mnemonics, its shortcuts and its actions' shortcuts.
QList<QKeySequence> keysOf(const Tkaform &window)
{
    QList<QKeySequence> keys;
    for (const QAbstractButton *button : window.findChildren<QAbstractButton *>())
        if (button->window() == &window && button->isVisibleTo(&window) && !QKeySequence::mnemonic(button->text()).isEmpty())
            keys << QKeySequence::mnemonic(button->text());
    for (const QShortcut *shortcut : window.findChildren<QShortcut *>())
        if (const auto *on = qobject_cast<const QWidget *>(shortcut->parent()); on && on->window() == &window)
            keys << shortcut->key();
    for (const QAction *action : window.actions())
        keys << action->shortcuts();
    return keys;
}

} // namespace

class TestHelp : public QObject
{
    Q_OBJECT

    QTranslator english;

private slots:
    void initTestCase() { QVERIFY(english.load(QStringLiteral(":/i18n/velunor_en.qm"))); }

    void theHelpNamesEveryKeyInItsLanguage_data()
    {
        QTest::addColumn<bool>("inEnglish");
        QTest::newRow("German") << false;
        QTest::newRow("English") << true;
    }

    void theHelpNamesEveryKeyInItsLanguage()
    {
        QFETCH(bool, inEnglish);
        if (inEnglish)
            QCoreApplication::installTranslator(&english);
        const auto restore = qScopeGuard([&] { QCoreApplication::removeTranslator(&english); });
        const std::unique_ptr<Tkaform> window = activeWindow();
        QVERIFY(window);
        QTest::keyClick(window.get(), Qt::Key_F1);
        auto *help = window->findChild<HelpWindow *>("helpWindow");
        QTRY_VERIFY(help->isVisible());
        const QString page = help->page()->toPlainText();
        QVERIFY(page.contains(inEnglish ? "Keys" : "Tasten"));
        const QList<QKeySequence> keys = keysOf(*window);
        QVERIFY2(keys.size() > 25, qPrintable(QString::number(keys.size())));
        for (const QKeySequence &key : keys) {
            QString written = key.toString(QKeySequence::PortableText);
            if (!inEnglish)
                written.replace("Ctrl", "Strg").replace("Shift", "Umschalt");
            QVERIFY2(page.contains(written), qPrintable(written));
        }
        // its pictures, drawn by the program: a sphere, a plane, a phase portrait
        for (const char *name : {"sphere", "plane", "phase"}) {
            const QImage picture = help->page()->document()->resource(QTextDocument::ImageResource,
                                                                      QUrl(QString("velunor:%1.png").arg(name))).value<QImage>();
            QCOMPARE(picture.size(), QSize(200, name == QByteArray("sphere") ? 200 : 150));
        }
    }

    // The man page, in English, names every key of the window as the German window has it.
    void theManPageNamesEveryKey()
    {
        const std::unique_ptr<Tkaform> window = activeWindow();
        QVERIFY(window);
        QFile manPage(QStringLiteral(VELUNOR_TESTDATA_DIR "/../../docs/man/velunor.1"));
        QVERIFY(manPage.open(QIODevice::ReadOnly));
        const QString page = QString::fromUtf8(manPage.readAll());
        for (const QKeySequence &key : keysOf(*window))
            QVERIFY2(page.contains(QStringLiteral("\\fB%1\\fR").arg(key.toString(QKeySequence::PortableText))),
                     qPrintable(key.toString()));
    }
};

QTEST_MAIN(TestHelp)
#include "tst_help.moc"
