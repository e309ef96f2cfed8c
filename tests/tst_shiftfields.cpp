// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/errorbox.h"
#include "app/numberfield.h"
#include "app/paintarea.h"
#include "pictures/embeddedpictures.h"
#include "app/imageholder.h"
#include "projected.h"
#include "windowtest.h"

#include <QSignalSpy>
#include <QToolButton>

#include <climits>
#include <memory>

// What the user does in the horizontal shift field, one action per entry:
//   "select all", "backspace", "tab", "up", "down", "enter", "up button", a single character
//   to type, or "text=..." to set the text in code beforehand.
using Actions = QStringList;
// The horizontal shift each projection used, in order.
using Projections = QList<int>;

// Sends keys, clicks and new texts to the horizontal shift field and checks that each change of
// its text redraws the sphere picture with the shift the text stands for. perform() runs one
// action and works out from the pixels which shift was drawn; the table test collects these shifts
// in order and compares them with the row. The remaining tests cover the refused signal, the
// vertical field and the repeat of a held arrow button. All of them build on the picture and focus
// that prepare() sets up.
class TestShiftFields : public WindowTest
{
    Q_OBJECT

public:
    TestShiftFields()
        : WindowTest(false)
    {}

private:
    // Performs one action; returns the shift of the projection it ran, if it ran one.
    std::optional<int> perform(const QString &action)
    {
        NumberField *field = ui::spinedit1(*window);
        // A null image marks "no projection". Without this reset the drawing left by the previous
        // action would be counted again.
        ui::pb8(*window)->drawImage(QImage(), {});
        if (action == "select all")
            field->selectAll();
        else if (action == "backspace")
            QTest::keyClick(field, Qt::Key_Backspace);
        else if (action == "tab")
            QTest::keyClick(field, Qt::Key_Tab);
        else if (action == "up")
            QTest::keyClick(field, Qt::Key_Up);
        else if (action == "down")
            QTest::keyClick(field, Qt::Key_Down);
        else if (action == "enter")
            QTest::keyClick(field, Qt::Key_Return);
        else if (action == "up button")
            QTest::mouseClick(field->findChildren<QToolButton *>().at(0), Qt::LeftButton);
        else if (action.startsWith("text="))
            field->setText(action.mid(5));
        else
            QTest::keyClick(field, action.at(0).toLatin1());

        const QImage drawn = ui::pb8(*window)->image();
        if (drawn.isNull())
            return std::nullopt;
        // The pane holds only pixels, so candidate shifts are drawn and compared, the first match
        // winning. A typed 400 can only be found through value(); the bounds are listed as well
        // because text without a number, such as "-", projects with -150.
        for (int h : {field->value(), -150, 150})
            if (drawn == projected(ui::image1(*window)->picture(), h, 0))
                return h;
        // No row expects INT_MIN, so a wrong picture fails the comparison instead of passing as no
        // projection.
        return INT_MIN; // drawn, but not with any shift we expect
    }

    void prepare() override
    {
        ui::image1(*window)->setPicture(LoadJpegResource("puz74"));
        ui::spinedit1(*window)->setFocus();
        QTRY_VERIFY(ui::spinedit1(*window)->hasFocus());
    }

private slots:
    void eachChangeOfTheTextProjects_data()
    {
        QTest::addColumn<Actions>("actions");
        QTest::addColumn<Projections>("projections");
        QTest::addColumn<QString>("finalText");

        // Five actions but four projections: selecting changes no text. The empty field and the
        // lone "-" both count as -150, then "-2" and "-20" are taken as typed.
        QTest::newRow("empty, then -20 typed")
            << Actions {"select all", "backspace", "-", "2", "0"} << Projections {-150, -150, -2, -20} << "-20";
        // Typing is not held to the range, so 400 is projected as it stands; Tab changes the text
        // to 150, which projects once more.
        QTest::newRow("400 typed over 0, then Tab pulls it back")
            << Actions {"select all", "4", "0", "0", "tab"} << Projections {4, 40, 400, 150} << "150";
        // Setting the text is an action too, hence the leading -99.
        QTest::newRow("-999 typed, then Tab")
            << Actions {"text=-99", "9", "tab"} << Projections {-99, -999, -150} << "-150";
        QTest::newRow("Up at 150 changes nothing") << Actions {"text=150", "up"} << Projections {150} << "150";
        QTest::newRow("Down at -150 changes nothing") << Actions {"text=-150", "down"} << Projections {-150} << "-150";
        QTest::newRow("Up and Down keys step by one") << Actions {"up", "up", "down"} << Projections {1, 2, 1} << "1";
        QTest::newRow("the arrow button steps") << Actions {"text=7", "up button"} << Projections {7, 8} << "8";
        // The step ends on 150, not 401, although the key was Up.
        QTest::newRow("a step from a typed 400 lands on the bound")
            << Actions {"text=400", "up"} << Projections {400, 150} << "150";
        QTest::newRow("a step from text that is not a number starts at -150")
            << Actions {"text=-", "up"} << Projections {-150, -149} << "-149";
        QTest::newRow("text that is not a number stays on Tab")
            << Actions {"select all", "-", "tab"} << Projections {-150} << "-";
        // The sign alone is no number yet and gives -150; it stays in the final text.
        QTest::newRow("a plus sign") << Actions {"select all", "+", "5"} << Projections {-150, 5} << "+5";
        QTest::newRow("refused keys change nothing") << Actions {"a", " ", "enter", "x"} << Projections {} << "0";
        QTest::newRow("setting the same text is no change") << Actions {"text=0"} << Projections {} << "0";
    }
    void eachChangeOfTheTextProjects()
    {
        QFETCH(Actions, actions);
        QFETCH(Projections, projections);
        QFETCH(QString, finalText);

        Projections ran;
        // The optional is tested for holding a value, so a projection with shift 0 would still be
        // recorded.
        for (const QString &action : actions)
            if (const std::optional<int> h = perform(action))
                ran << *h;
        QCOMPARE(ran, projections);
        QCOMPARE(ui::spinedit1(*window)->text(), finalText);
    }

    void refusedKeysBeep_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("refused");
        QTest::newRow("letter") << int(Qt::Key_A) << "a" << true;
        QTest::newRow("Enter") << int(Qt::Key_Return) << "\r" << true;
        QTest::newRow("space") << int(Qt::Key_Space) << " " << true;
        QTest::newRow("digit") << int(Qt::Key_7) << "7" << false;
        QTest::newRow("minus") << int(Qt::Key_Minus) << "-" << false;
        // The accepted character follows the default locale, a comma in a German one, while the
        // key code stays the same.
        QTest::newRow("decimal separator") << int(Qt::Key_Period) << QLocale().decimalPoint() << false;
        QTest::newRow("Backspace, a control key") << int(Qt::Key_Backspace) << "\b" << false;
        QTest::newRow("Left has no text") << int(Qt::Key_Left) << "" << false;
    }
    void refusedKeysBeep()
    {
        QFETCH(int, key);
        QFETCH(QString, text);
        QFETCH(bool, refused);
        QSignalSpy beeps(ui::spinedit1(*window), &NumberField::refused);
        // Building the event by hand sets key code and text independently, as for Left with its
        // empty text. sendEvent() delivers it before returning, so the count can be read at once.
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
        QApplication::sendEvent(ui::spinedit1(*window), &press);
        QCOMPARE(beeps.count(), refused ? 1 : 0);
    }

    void verticalFieldProjectsToo()
    {
        // Cleared so that the picture compared below must come from this key press.
        ui::pb8(*window)->drawImage(QImage(), {});
        ui::spinedit2(*window)->setFocus();
        QTest::keyClick(ui::spinedit2(*window), Qt::Key_Down);
        QCOMPARE(ui::spinedit2(*window)->text(), "-1");
        QCOMPARE(ui::pb8(*window)->image(), projected(ui::image1(*window)->picture(), 0, -1));
    }

    void holdingAnArrowButtonRepeats()
    {
        auto *up = ui::spinedit1(*window)->findChildren<QToolButton *>().at(0);
        QCOMPARE(up->autoRepeatDelay(), 400);
        QCOMPARE(up->autoRepeatInterval(), 100);
        QTest::mousePress(up, Qt::LeftButton);
        // Repeats are due at about 400, 500, 600 and 700 ms, with 50 ms to spare. The release
        // alone would give 1, so a value of at least 2 proves a repeat.
        QTest::qWait(400 + 3 * 100 + 50);
        QTest::mouseRelease(up, Qt::LeftButton);
        // a few steps while held (timers may run late on a busy machine) and one on release
        QVERIFY2(ui::spinedit1(*window)->value() >= 2, qPrintable(ui::spinedit1(*window)->text()));
    }
};

QTEST_MAIN(TestShiftFields)
#include "tst_shiftfields.moc"
