// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/errorbox.h"
#include "app/imageholder.h"
#include "app/mathtext.h"
#include "app/panel.h"
#include "app/presentationview.h"
#include "app/saveviewdialog.h"
#include "pictures/embeddedpictures.h"
#include "windowtest.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QKeySequence>
#include <QScopeGuard>
#include <QLabel>
#include <QShortcut>
#include <QTranslator>
#include <QXmlStreamReader>

#include <map>
#include <memory>
#include <set>

// The window in English (velunor --language en): with the English translation loaded, no text
// of the window that a user sees or a screen reader hears is left German, and the map's words
// and the probe's readout speak English, numbers with a decimal point.
namespace {

// The German texts that have an English translation of their own (a text the same in both
// languages, such as "Bitmaps (*.bmp)", proves nothing).
std::set<QString> germanTexts()
{
    QFile file(QStringLiteral(VELUNOR_SOURCE_DIR "/translations/velunor_en.ts"));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read the translations");
    std::set<QString> german;
    QXmlStreamReader xml(&file);
    QString source;
    while (!xml.atEnd())
        if (xml.readNext() == QXmlStreamReader::StartElement) {
            if (xml.name() == u"source")
                source = xml.readElementText();
            else if (xml.name() == u"translation" && xml.readElementText() != source)
                german.insert(source);
        }
    return german;
}

} // namespace

class TestLanguage : public QObject
{
    Q_OBJECT

    QTranslator english;

private slots:
    void initTestCase()
    {
        QVERIFY(english.load(QStringLiteral(":/i18n/velunor_en.qm")));
        QCoreApplication::installTranslator(&english);
        ErrorBox::setPresenter([](const QString &text) { QFAIL(qPrintable("error box: " + text)); });
    }

    void noTextOfTheWindowIsLeftGerman()
    {
        const std::set<QString> german = germanTexts();
        QVERIFY(german.size() > 80);
        auto window = activeWindow();
        QVERIFY(window);
        ui::image1(*window)->setPicture(LoadJpegResource("puz74"));
        window->B7Click();
        window->turnSphere(Rotation::aboutAxis({0, 0, 1}, 90));
        QStringList texts {window->windowTitle()};
        QList<QWidget *> widgets = window->findChildren<QWidget *>();
        widgets << window.get();
        auto *save = window->findChild<SaveViewDialog *>();
        widgets << save->findChildren<QWidget *>();
        for (QWidget *widget : widgets) {
            texts << widget->toolTip() << widget->accessibleName() << widget->accessibleDescription();
            if (auto *label = qobject_cast<QLabel *>(widget))
                texts << label->text();
            if (auto *button = qobject_cast<QAbstractButton *>(widget))
                texts << button->text();
            if (auto *panel = qobject_cast<Panel *>(widget))
                texts << panel->caption();
            if (auto *choice = qobject_cast<QComboBox *>(widget))
                for (int k = 0; k < choice->count(); ++k)
                    texts << choice->itemText(k);
        }
        int checked = 0;
        for (const QString &text : std::as_const(texts)) {
            if (text.isEmpty())
                continue;
            ++checked;
            QVERIFY2(!german.count(text), qPrintable("left German: " + text));
            for (const char *word : {"Kugel", "Bild", "Verschiebung", "Drehung", "gedreht", "zurück"})
                QVERIFY2(!text.contains(QString::fromUtf8(word)), qPrintable("left German: " + text));
        }
        QVERIFY(checked > 60);
        QCOMPARE(MathText::described(mobiusOf({Rotation(), 1.21})), "w = 1.21·z   (stretch by a factor of 1.21)");
        QCOMPARE(window->findChild<QLabel *>("mapLabel")->text(), "w = i·z   (rotation by 90°)");
    }

    // Every mnemonic (Alt with a letter) is unique within its window or dialog, in each
    // language: the main window, full screen, and the dialogs "Möbius-Abbildung", "Funktion f(z)"
    // and "Ansicht speichern".
    void mnemonicsAreUniqueInEachWindow_data()
    {
        QTest::addColumn<bool>("inEnglish");
        QTest::newRow("German") << false;
        QTest::newRow("English") << true;
    }
    void mnemonicsAreUniqueInEachWindow()
    {
        QFETCH(bool, inEnglish);
        if (!inEnglish)
            QCoreApplication::removeTranslator(&english);
        const auto restore = qScopeGuard([&] { QCoreApplication::installTranslator(&english); });
        auto window = std::make_unique<Tkaform>();
        window->show();
        window->togglePresentation();
        QVERIFY(window->presentation());
        QList<QWidget *> windows {window.get(), static_cast<QWidget *>(window->presentation())};
        for (QWidget *dialog : window->findChildren<QDialog *>())
            windows << dialog;
        QVERIFY(windows.size() >= 5);
        int mnemonics = 0;
        QList<QKeySequence> windowKeys; // the main window's
        for (QWidget *shown : std::as_const(windows)) {
            std::map<QKeySequence, QString> taken;
            // (the keys the original controls have beside their texts)
            for (QShortcut *shortcut : shown->findChildren<QShortcut *>())
                if (shortcut->key()[0].keyboardModifiers() == Qt::AltModifier) {
                    QVERIFY2(taken.emplace(shortcut->key(), shortcut->objectName()).second,
                             qPrintable(shortcut->key().toString()));
                    if (shown == window.get())
                        windowKeys << shortcut->key();
                }
            QList<QWidget *> widgets = shown->findChildren<QWidget *>();
            for (QWidget *widget : std::as_const(widgets)) {
                if (widget->window() != shown)
                    continue;
                QString text;
                if (auto *button = qobject_cast<QAbstractButton *>(widget))
                    text = button->text();
                else if (auto *label = qobject_cast<QLabel *>(widget); label && label->buddy())
                    text = label->text();
                else if (label && label->textFormat() != Qt::RichText)
                    // (without a buddy a label shows its "&" as it stands, and Alt does nothing)
                    QVERIFY2(QKeySequence::mnemonic(label->text()).isEmpty(),
                             qPrintable(QString("\"%1\" in %2 has no buddy").arg(label->text(), shown->objectName())));
                const QKeySequence key = QKeySequence::mnemonic(text);
                if (key.isEmpty())
                    continue;
                ++mnemonics;
                const auto [at, fresh] = taken.emplace(key, text);
                if (shown == window.get())
                    windowKeys << key;
                QVERIFY2(fresh, qPrintable(QString("%1 in %2: \"%3\" and \"%4\"")
                                              .arg(key.toString(), shown->objectName(), at->second, text)));
            }
        }
        QVERIFY(mnemonics > 25);
        // The man page names every key of the window (its mnemonics in German, the language it
        // describes the window in).
        if (!inEnglish) {
            QFile manPage(QStringLiteral(VELUNOR_TESTDATA_DIR "/../../docs/man/velunor.1"));
            QVERIFY(manPage.open(QIODevice::ReadOnly));
            const QString page = QString::fromUtf8(manPage.readAll());
            for (const QKeySequence &key : std::as_const(windowKeys))
                QVERIFY2(page.contains(QStringLiteral("\\fB%1\\fR").arg(key.toString())), qPrintable(key.toString()));
        }
        window->togglePresentation();
    }
};

QTEST_MAIN(TestLanguage)
#include "tst_language.moc"
