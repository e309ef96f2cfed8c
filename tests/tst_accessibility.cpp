#include "app/errorbox.h"
#include "app/imageholder.h"
#include "app/numberfield.h"
#include "app/samplelist.h"
#include "pictures/embeddedpictures.h"
#include "sphere/mobius.h"
#include "windowtest.h"

#include <QAccessible>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

#include <memory>
#include <set>

// The window for those who use a keyboard or a screen reader: every control named, described
// and explained, the focus order reaching everything, the sphere described as it moves.
class TestAccessibility : public QObject
{
    Q_OBJECT

    std::unique_ptr<Tkaform> window;

    // The window's own controls: those it named, and the shift fields' arrow buttons.
    QList<QWidget *> controls() const
    {
        QList<QWidget *> found;
        for (QWidget *widget : window->findChildren<QWidget *>())
            if ((!widget->objectName().isEmpty() && !widget->objectName().startsWith("qt_")
                 && widget->window() == window.get())
                || qobject_cast<QToolButton *>(widget))
                found << widget;
        return found;
    }

private slots:
    void init()
    {
        ErrorBox::setPresenter([](const QString &text) { QFAIL(qPrintable("error box: " + text)); });
        window = activeWindow();
        QVERIFY(window);
    }

    void cleanup()
    {
        window.reset();
        ErrorBox::setPresenter({});
    }

    void everyControlHasANameAndEveryOneToUseATooltip()
    {
        const QList<QWidget *> all = controls();
        QVERIFY(all.size() > 30);
        for (QWidget *control : all) {
            QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(control);
            QVERIFY2(accessible, qPrintable(control->objectName()));
            QVERIFY2(!accessible->text(QAccessible::Name).isEmpty(), qPrintable(control->objectName()));
            const bool used = control->focusPolicy() != Qt::NoFocus || qobject_cast<QAbstractButton *>(control);
            if (used && control->isVisibleTo(window.get())) {
                QVERIFY2(!control->toolTip().isEmpty(), qPrintable(control->objectName()));
                QVERIFY2(!accessible->text(QAccessible::Description).isEmpty(), qPrintable(control->objectName()));
            }
        }
        // the shift fields are named by their labels too
        QCOMPARE(window->Label2->buddy(), window->spinedit1);
        QCOMPARE(window->Label3->buddy(), window->spinedit2);
    }

    // Tab reaches every control that takes the keyboard, and comes round again.
    void focusOrderReachesEverything()
    {
        window->Liste->setFocus();
        QTRY_VERIFY(window->Liste->hasFocus());
        std::set<QWidget *> reached;
        for (int step = 0; step < 40; ++step) {
            reached.insert(QApplication::focusWidget());
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        for (QWidget *control : controls())
            if ((control->focusPolicy() & Qt::TabFocus) && control->isVisibleTo(window.get()) && control->isEnabled()
                && control != window->showPlane) // (radio buttons of a group: Tab goes to the checked one)
                QVERIFY2(reached.count(control), qPrintable(control->objectName()));
    }

    // The sphere pane's description names the motion and its map, and follows them.
    void sphereIsDescribedAsItMoves()
    {
        window->image1->setPicture(LoadJpegResource("puz74"));
        window->B7Click();
        QAccessibleInterface *sphere = QAccessible::queryAccessibleInterface(window->pb8);
        QCOMPARE(sphere->text(QAccessible::Name), "Projektion auf eine Kugel");
        QVERIFY(sphere->text(QAccessible::Description).contains("ungedreht"));
        window->turnSphere(Rotation::aboutAxis({0, 0, 1}, 90));
        const QString description = sphere->text(QAccessible::Description);
        QVERIFY2(description.contains("um 90° gedreht"), qPrintable(description));
        QVERIFY2(description.contains("w = i·z   (Drehung um 90°)"), qPrintable(description));
    }

    // The high-contrast look draws the overlays more strongly.
    void highContrastDrawsStronger()
    {
        window->image1->setPicture(LoadJpegResource("puz74"));
        window->B7Click();
        window->gridBox->click();
        const QImage normal = screenOf(*window).copy(48, 88, 480, 480);
        window->highContrastBox->click();
        const QImage strong = screenOf(*window).copy(48, 88, 480, 480);
        int darker = 0;
        for (int y = 0; y < 480; y += 2)
            for (int x = 0; x < 480; x += 2)
                darker += qGray(strong.pixel(x, y)) + 40 < qGray(normal.pixel(x, y));
        QVERIFY2(darker > 500, qPrintable(QString::number(darker)));
    }
};

QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
