// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/announcer.h"
#include "app/errorbox.h"
#include "app/functiondialog.h"
#include "app/motionstrip.h"
#include "app/readout.h"
#include "app/imageholder.h"
#include "app/numberfield.h"
#include "app/panel.h"
#include "app/presentationview.h"
#include "app/samplelist.h"
#include "app/spherepane.h"
#include "pictures/embeddedpictures.h"
#include "sphere/mobius.h"
#include "windowtest.h"

#include <QAccessible>
#include <QtGui/private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QHelpEvent>
#include <QToolButton>
#include <QToolTip>

#include <memory>
#include <set>

// The window for those who use a keyboard or a screen reader, as Qt's accessibility (which
// AT-SPI carries) shows it: every control named and described, the panes images that say what
// they show and announce it, the shift fields spin boxes, no internal name anywhere, the focus
// order reaching everything, and a probe for the keyboard.
namespace {

// Every node of the accessible tree under root.
QList<QAccessibleInterface *> nodesUnder(QAccessibleInterface *root)
{
    QList<QAccessibleInterface *> nodes {root};
    for (qsizetype k = 0; k < nodes.size(); ++k)
        for (int c = 0; c < nodes[k]->childCount(); ++c)
            if (QAccessibleInterface *child = nodes[k]->child(c))
                nodes << child;
    return nodes;
}

QAccessibleInterface *accessibleOf(QObject *object)
{
    return QAccessible::queryAccessibleInterface(object);
}

// The accessibility events raised while it runs, as a screen reader would get them.
QList<std::pair<QObject *, QAccessible::Event>> &events()
{
    static QList<std::pair<QObject *, QAccessible::Event>> raised;
    return raised;
}

// What was announced: the names of notifications as they showed (the form Orca speaks).
QStringList &announcements()
{
    static QStringList spoken;
    return spoken;
}

void recordEvent(QAccessibleEvent *event)
{
    events() << std::pair(event->object(), event->type());
    if (event->type() == QAccessible::ObjectShow)
        if (QAccessibleInterface *shown = event->accessibleInterface(); shown && shown->role() == QAccessible::Notification)
            announcements() << shown->text(QAccessible::Name);
}

} // namespace

class TestAccessibility : public WindowTest
{
    Q_OBJECT

public:
    TestAccessibility()
        : WindowTest(false)
    {}

private:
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

    void chooseSample(const QString &title)
    {
        for (int row = 0; row < ui::Liste(*window)->count(); ++row)
            if (ui::Liste(*window)->item(row)->text().startsWith(title + '\t'))
                ui::Liste(*window)->setCurrentRow(row);
        window->ListeClick();
    }

    void prepare() override
    {
        chooseSample("Meteora");
        QTest::qWait(Announcer::settleTime + 50);
        events().clear();
        announcements().clear();
    }

private slots:
    void initTestCase()
    {
        // As when a screen reader listens (the offscreen platform's accessibility starts off).
        QGuiApplicationPrivate::platformIntegration()->accessibility()->setActive(true);
        QAccessible::installUpdateHandler(recordEvent);
    }

    // Everything a user works with has a name, and a description and (but a pane) a tooltip; no node is
    // named after an object name (the program's, not the user's); the windows are windows
    // (AT-SPI's frames), the panels with captions headings, the others nameless containers.
    void namesAreTheVisibleTexts()
    {
        for (QWidget *control : controls()) {
            const bool used = control->focusPolicy() != Qt::NoFocus || qobject_cast<QAbstractButton *>(control);
            if (!used || !control->isVisibleTo(window.get()))
                continue;
            QAccessibleInterface *accessible = accessibleOf(control);
            QVERIFY2(!accessible->text(QAccessible::Name).isEmpty(), qPrintable(control->objectName()));
            // (no tooltip over a pane: its help is behind a "?")
            const bool pane = qobject_cast<PaintArea *>(control);
            QVERIFY2(pane || !control->toolTip().isEmpty(), qPrintable(control->objectName()));
            QVERIFY2(!accessible->text(QAccessible::Description).isEmpty(), qPrintable(control->objectName()));
        }
        std::set<QString> objectNames;
        for (QObject *object : window->findChildren<QObject *>())
            objectNames.insert(object->objectName());
        for (QAccessibleInterface *node : nodesUnder(accessibleOf(window.get()))) {
            const QString name = node->text(QAccessible::Name);
            QVERIFY2(name.isEmpty() || !objectNames.count(name), qPrintable(name));
        }
        QCOMPARE(accessibleOf(window.get())->role(), QAccessible::Window);
        QCOMPARE(accessibleOf(ui::Panel5(*window))->role(), QAccessible::Heading);
        QCOMPARE(accessibleOf(ui::Panel5(*window))->text(QAccessible::Name), "Projektion auf eine Kugel");
        for (QWidget *container :
             std::initializer_list<QWidget *> {ui::Panel6(*window), ui::kaleido(*window), ui::Panel1(*window),
                                               ui::Panel2(*window), ui::Panel3(*window), ui::Panel4(*window)})
            QVERIFY2(accessibleOf(container)->text(QAccessible::Name).isEmpty(), qPrintable(container->objectName()));
        // the shift fields are named by their labels too
        QCOMPARE(ui::Label2(*window)->buddy(), ui::spinedit1(*window));
        QCOMPARE(ui::Label3(*window)->buddy(), ui::spinedit2(*window));
    }

    // The panes are images that say what they show, as it changes: at start, after a
    // projection, with another sample chosen, with the plane after the motion shown, turned.
    void panesSayWhatTheyShow()
    {
        QAccessibleInterface *sphere = accessibleOf(ui::pb8(*window)), *right = accessibleOf(ui::PBrechts(*window));
        QCOMPARE(sphere->role(), QAccessible::Graphic);
        QCOMPARE(right->role(), QAccessible::Graphic);
        QVERIFY(sphere->interface_cast(QAccessible::ImageInterface));
        QCOMPARE(sphere->text(QAccessible::Name), "Kugel");
        QCOMPARE(sphere->text(QAccessible::Description), "leer");
        QCOMPARE(right->text(QAccessible::Name), "Originalbild");
        QCOMPARE(right->text(QAccessible::Description), "Meteora, auf 480 × 360 Pixel gestreckt");

        window->B7Click();
        QCOMPARE(sphere->text(QAccessible::Description),
                 "Meteora auf der Kugel, von unten gesehen, ungedreht; Möbius-Abbildung: w = z   (die Identität)");
        QTRY_COMPARE(announcements(), QStringList {sphere->text(QAccessible::Description)});

        chooseSample("Burg Kriebstein");
        QCOMPARE(sphere->text(QAccessible::Description),
                 "Meteora auf der Kugel (zeigt noch das vorige Bild), von unten gesehen, ungedreht; Möbius-Abbildung: "
                 "w = z   (die Identität)");
        QCOMPARE(right->text(QAccessible::Description), "Burg Kriebstein, auf 480 × 360 Pixel gestreckt");

        QTest::keyClick(window.get(), Qt::Key_M, Qt::AltModifier);
        ui::showPlane(*window)->click(); // (mnemonics do not fire offscreen: the click they make)
        QCOMPARE(right->text(QAccessible::Name), "Bild nach der Möbius-Abbildung");
        QCOMPARE(accessibleOf(ui::Panel7(*window))->text(QAccessible::Name), "Bild nach der Möbius-Abbildung");
        QCOMPARE(right->text(QAccessible::Description), "Burg Kriebstein nach der Möbius-Abbildung w = z   (die Identität)");

        announcements().clear();
        window->turnSphere(Rotation::aboutAxis({0, 0, 1}, 90));
        QCOMPARE(sphere->text(QAccessible::Description),
                 "Burg Kriebstein auf der Kugel, von unten gesehen, um 90° gedreht; Möbius-Abbildung: "
                 "w = i·z   (Drehung um 90°)");
        QCOMPARE(right->text(QAccessible::Description),
                 "Burg Kriebstein nach der Möbius-Abbildung w = i·z   (Drehung um 90°)");
        // the sphere's new words (it comes first), and the type line the strip now shows
        QTRY_COMPARE(announcements().size(), 1);
        QCOMPARE(announcements()[0],
                 sphere->text(QAccessible::Description) + "\nelliptisch, Fixpunkte 0 und ∞, Multiplikator i");
        // a function: the panes say it, and "Funktion aus" ends it
        QTest::qWait(Announcer::settleTime + 50);
        announcements().clear();
        ui::functionButton(*window)->click();
        ui::functionDialog(*window)->formulaField()->setEditText("z^2");
        ui::functionDialog(*window)->findChild<QComboBox *>("mode")->setCurrentIndex(1);
        QTRY_VERIFY(window->view().showsFunction());
        QVERIFY2(sphere->text(QAccessible::Description).startsWith("f(z) = z² – Phasenporträt auf der Kugel"),
                 qPrintable(sphere->text(QAccessible::Description)));
        QVERIFY2(right->text(QAccessible::Description).startsWith("f(z) = z² – Phasenporträt nach der Möbius-Abbildung"),
                 qPrintable(right->text(QAccessible::Description)));
        // (spoken in the window: the panes' new words, whatever came after them before they settled)
        QTRY_VERIFY(std::any_of(announcements().cbegin(), announcements().cend(), [&](const QString &spoken) {
            return spoken.startsWith(sphere->text(QAccessible::Description));
        }));
        QPushButton *off = window->findChild<QPushButton *>("functionOffButton");
        QVERIFY(off->isVisible());
        QVERIFY(off->parentWidget()->rect().contains(off->geometry())); // (wholly in its pane)
        off->click();
        QVERIFY(!window->view().showsFunction());
        QVERIFY(!off->isVisible());
        QVERIFY(sphere->text(QAccessible::Description).startsWith("Burg Kriebstein auf der Kugel"));
    }

    // Changes are spoken once they settle: a burst of turns, one announcement, of where the
    // sphere ended.
    void aBurstIsSpokenOnce()
    {
        window->B7Click();
        QTRY_COMPARE(announcements().size(), 1);
        announcements().clear();
        ui::pb8(*window)->setFocus();
        for (int k = 0; k < 12; ++k)
            QTest::keyClick(ui::pb8(*window), Qt::Key_Left);
        QTest::qWait(Announcer::settleTime / 2);
        QVERIFY(announcements().isEmpty());
        QTRY_COMPARE(announcements().size(), 1);
        QVERIFY2(announcements()[0].contains("um 60° gedreht"), qPrintable(announcements()[0]));
        QTest::qWait(Announcer::settleTime + 50);
        QCOMPARE(announcements().size(), 1);
    }

    // A playing flow sends no event per frame: its readouts change at most twice a second (Qt
    // tells each change of a label's text in three events), the panes say nothing until it ends,
    // and then it is spoken once.
    void aFlowIsNoFlood()
    {
        qint64 now = 0;
        window->player().setClock([&now] { return now; });
        window->turnSphere(Rotation::fromAngles(0, 0, 60));
        QTRY_COMPARE(announcements().size(), 1);
        QTest::qWait(Readout::changeInterval);
        events().clear();
        announcements().clear();
        ui::flowBox(*window)->click();
        QVERIFY(window->view().flowing);
        QElapsedTimer playing;
        playing.start();
        int frames = 0;
        for (; now < 2000; now += 40) {
            const qint64 drawn = ui::pb8(*window)->image().cacheKey();
            QTRY_VERIFY(ui::pb8(*window)->image().cacheKey() != drawn); // (the frame was drawn)
            ++frames;
        }
        const qint64 changes = 1 + playing.elapsed() / Readout::changeInterval;
        const qsizetype readoutEvents = std::count_if(events().cbegin(), events().cend(), [](const auto &event) {
            return qobject_cast<Readout *>(event.first);
        });
        QVERIFY2(readoutEvents <= 2 * 3 * changes, qPrintable(QString("%1 events for the readouts in %2 frames, %3 ms")
                                                                   .arg(readoutEvents).arg(frames).arg(playing.elapsed())));
        QCOMPARE(events().size() - readoutEvents, 2); // "Fluss zeigen" checked, "Anhalten" enabled
        QVERIFY(announcements().isEmpty());
        ui::flowBox(*window)->click();
        QTRY_COMPARE(announcements().size(), 1);
        QVERIFY2(announcements()[0].contains("um 60° gedreht"), qPrintable(announcements()[0]));
    }

    // The shift fields are spin boxes: value, range and step, as QSpinBox shows them.
    void shiftFieldsAreSpinBoxes()
    {
        for (NumberField *field : {ui::spinedit1(*window), ui::spinedit2(*window)}) {
            QAccessibleInterface *accessible = accessibleOf(field);
            QCOMPARE(accessible->role(), QAccessible::SpinBox);
            QAccessibleValueInterface *value = accessible->valueInterface();
            QVERIFY(value);
            QCOMPARE(value->currentValue().toInt(), 0);
            QCOMPARE(value->minimumValue().toInt(), -150);
            QCOMPARE(value->maximumValue().toInt(), 150);
            QCOMPARE(value->minimumStepSize().toInt(), 1);
            events().clear();
            field->setFocus();
            QTest::keyClick(field, Qt::Key_Up); // (each step tells its value)
            QVERIFY(events().contains(std::pair<QObject *, QAccessible::Event>(field, QAccessible::ValueChanged)));
            field->setText("42");
            QCOMPARE(value->currentValue().toInt(), 42);
            QCOMPARE(accessible->text(QAccessible::Value), "42");
        }
    }

    // The sample list's entries are named by their titles, as the list shows them.
    void listEntriesAreNamedByTheirTitles()
    {
        QAccessibleInterface *list = accessibleOf(ui::Liste(*window));
        int entries = 0;
        for (QAccessibleInterface *node : nodesUnder(list))
            if (node != list && node->role() == QAccessible::ListItem) {
                QVERIFY2(!node->text(QAccessible::Name).contains('\t'), qPrintable(node->text(QAccessible::Name)));
                entries += !node->text(QAccessible::Name).isEmpty();
            }
        QCOMPARE(entries, ui::Liste(*window)->count());
    }

    // Full screen says the same: a window named as its title, the focus on the sphere, whose
    // description holds the map and follows every motion.
    void fullScreenSaysWhatItShows()
    {
        window->B7Click();
        window->togglePresentation();
        PresentationView *view = window->presentation();
        QVERIFY(view);
        QAccessibleInterface *frame = accessibleOf(view);
        QCOMPARE(frame->role(), QAccessible::Window);
        QCOMPARE(frame->text(QAccessible::Name), "Velunor – Vollbild");
        QTRY_VERIFY(view->sphere->hasFocus());
        QAccessibleInterface *sphere = accessibleOf(view->sphere);
        QCOMPARE(sphere->role(), QAccessible::Graphic);
        QCOMPARE(sphere->text(QAccessible::Name), "Kugel");
        QVERIFY(sphere->text(QAccessible::Description).contains("Möbius-Abbildung: w = z"));
        QCOMPARE(accessibleOf(view->side)->text(QAccessible::Name), "Originalbild");
        QTRY_VERIFY(!announcements().isEmpty());
        announcements().clear();
        QTest::keyClick(view->sphere, Qt::Key_Plus);
        QVERIFY2(sphere->text(QAccessible::Description).contains("w = 1,25·z   (Streckung mit Faktor 1,25)"),
                 qPrintable(sphere->text(QAccessible::Description)));
        QTRY_VERIFY(!announcements().isEmpty());
        QVERIFY2(announcements()[0].startsWith(sphere->text(QAccessible::Description)), qPrintable(announcements()[0]));
        window->togglePresentation();
    }

    // The probe for the keyboard: P on a focused pane switches it on at the pane's middle,
    // Shift with the arrows moves it a twentieth of a unit, Enter pins; its readout is the
    // pane's description, and is announced. Without it, the arrows turn the sphere.
    void theKeyboardProbes_data()
    {
        QTest::addColumn<bool>("onTheSphere");
        QTest::newRow("the sphere") << true;
        QTest::newRow("the picture") << false;
    }
    void theKeyboardProbes()
    {
        QFETCH(bool, onTheSphere);
        window->B7Click();
        PaintArea *pane = onTheSphere ? static_cast<PaintArea *>(ui::pb8(*window)) : ui::PBrechts(*window);
        pane->setFocus();
        QTRY_VERIFY(pane->hasFocus());
        QAccessibleInterface *accessible = accessibleOf(pane);
        const QString before = accessible->text(QAccessible::Description);
        QTest::keyClick(pane, Qt::Key_P);
        QVERIFY2(accessible->text(QAccessible::Description).startsWith("z = 0     |z| = 0\nw = M(z) = 0"),
                 qPrintable(accessible->text(QAccessible::Description)));
        announcements().clear();
        QTest::keyClick(pane, Qt::Key_Right, Qt::ShiftModifier);
        QTest::keyClick(pane, Qt::Key_Up, Qt::ShiftModifier);
        const QString readout = accessible->text(QAccessible::Description);
        QVERIFY2(readout.startsWith("z = 0,05 + 0,05i") && readout.contains("w = M(z) = 0,05 + 0,05i"), qPrintable(readout));
        QTRY_COMPARE(announcements(), QStringList {readout});
        QVERIFY(std::abs(*window->pointed() - PlanePoint(0.05, 0.05)) < 1e-12);
        QTest::keyClick(pane, Qt::Key_Return);
        QCOMPARE(window->view().pins.size(), 1);
        QVERIFY(std::abs(window->view().pins[0] - PlanePoint(0.05, 0.05)) < 1e-12);
        QTest::keyClick(pane, Qt::Key_P);
        QCOMPARE(accessible->text(QAccessible::Description), before);
        QVERIFY(!window->pointed());
        if (onTheSphere) { // the arrows turn it again
            QTest::keyClick(pane, Qt::Key_Left);
            QVERIFY(!window->view().motion.rotation.isIdentity());
        }
    }

    // Either pane shows that it has the focus: yellow on black, at least 2 px wide, all round the
    // sphere or the picture.
    void bothPanesShowTheirFocus()
    {
        window->B7Click();
        for (PaintArea *pane : {static_cast<PaintArea *>(ui::pb8(*window)), ui::PBrechts(*window)}) {
            const auto yellowRows = [pane] {
                const QImage shown = pane->grab().toImage();
                const auto yellow = [&shown](int x, int y) {
                    const QRgb pixel = shown.pixel(x, y);
                    return qRed(pixel) > 220 && qGreen(pixel) > 220 && qBlue(pixel) < 60;
                };
                std::set<int> rows; // (rows with two yellow pixels side by side: a mark 2 px wide)
                for (int y = 0; y < shown.height(); ++y)
                    for (int x = 0; x + 1 < shown.width(); ++x)
                        if (yellow(x, y) && yellow(x + 1, y))
                            rows.insert(y);
                return rows.size();
            };
            QCOMPARE(yellowRows(), 0u);
            pane->setFocus();
            QTRY_VERIFY(pane->hasFocus());
            const std::size_t tall = std::min(pane->image().deviceIndependentSize().toSize().height(), pane->height());
            QVERIFY2(yellowRows() > tall * 9 / 10, qPrintable(QString("%1: %2 of %3 rows").arg(pane->objectName()).arg(yellowRows()).arg(tall)));
        }
    }

    // Full screen, where the sphere is as high as the screen, its focus mark is whole: yellow
    // at the sphere's top, bottom, left and right, never cut off by the screen's edge.
    void theFullScreenFocusMarkIsWhole()
    {
        window->B7Click();
        window->togglePresentation();
        PresentationView *view = window->presentation();
        QVERIFY(view);
        QTRY_VERIFY(view->sphere->hasFocus());
        const QImage shown = view->sphere->grab().toImage();
        const QRect sphere = view->sphere->sphereBounds();
        QVERIFY2(sphere.top() < 5 || view->sphere->height() - sphere.bottom() < 5, "the sphere leaves room round it");
        const auto yellowNear = [&](QPoint edge, QPoint inward) {
            for (int step = -8; step <= 8; ++step) {
                const QPoint at = edge + step * inward;
                if (!shown.rect().contains(at))
                    continue;
                const QRgb pixel = shown.pixel(at);
                if (qRed(pixel) > 220 && qGreen(pixel) > 220 && qBlue(pixel) < 60)
                    return true;
            }
            return false;
        };
        const QPoint centre = sphere.center();
        QVERIFY(yellowNear(QPoint(centre.x(), sphere.top()), QPoint(0, 1)));
        QVERIFY(yellowNear(QPoint(centre.x(), sphere.bottom()), QPoint(0, -1)));
        QVERIFY(yellowNear(QPoint(sphere.left(), centre.y()), QPoint(1, 0)));
        QVERIFY(yellowNear(QPoint(sphere.right(), centre.y()), QPoint(-1, 0)));
        window->togglePresentation();
    }

    // Tab reaches every control that takes the keyboard, and comes round again.
    void focusOrderReachesEverything()
    {
        ui::Liste(*window)->setFocus();
        QTRY_VERIFY(ui::Liste(*window)->hasFocus());
        std::set<QWidget *> reached;
        for (int step = 0; step < 40; ++step) {
            reached.insert(QApplication::focusWidget());
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        for (QWidget *control : controls())
            if ((control->focusPolicy() & Qt::TabFocus) && control->isVisibleTo(window.get()) && control->isEnabled()
                && control != ui::showPlane(*window)) // (radio buttons of a group: Tab goes to the checked one)
                QVERIFY2(reached.count(control), qPrintable(control->objectName()));
    }

    // The high-contrast look draws the overlays more strongly.
    void highContrastDrawsStronger()
    {
        window->B7Click();
        ui::gridBox(*window)->click();
        const QImage normal = screenOf(*window).copy(48, 88, 480, 480);
        ui::highContrastBox(*window)->click();
        const QImage strong = screenOf(*window).copy(48, 88, 480, 480);
        int darker = 0;
        for (int y = 0; y < 480; y += 2)
            for (int x = 0; x < 480; x += 2)
                darker += qGray(strong.pixel(x, y)) + 40 < qGray(normal.pixel(x, y));
        QVERIFY2(darker > 500, qPrintable(QString::number(darker)));
    }

    // No tooltip opens over the sphere or the picture (in the window or full screen): their
    // help is behind a "?" under the right pane's title.
    void noTooltipOverThePanes()
    {
        window->togglePresentation();
        QVERIFY(window->presentation());
        for (QWidget *pane : std::initializer_list<QWidget *> {ui::pb8(*window), ui::PBrechts(*window),
                                                               window->presentation()->sphere, window->presentation()->side}) {
            QVERIFY2(pane->toolTip().isEmpty(), qPrintable(pane->objectName()));
            QHelpEvent asked(QEvent::ToolTip, pane->rect().center(), pane->mapToGlobal(pane->rect().center()));
            QApplication::sendEvent(pane, &asked);
            QVERIFY2(!QToolTip::isVisible(), qPrintable(pane->objectName()));
        }
        auto *help = window->findChild<QToolButton *>("paneHelp");
        QVERIFY(help && help->isVisible());
        QVERIFY(help->whatsThis().contains("Ziehen dreht") && help->whatsThis().contains("P für die Sonde"));
        const QRect helpOnScreen(help->mapTo(window.get(), QPoint(0, 0)), help->size());
        QVERIFY(!helpOnScreen.intersects(QRect(ui::PBrechts(*window)->mapTo(window.get(), QPoint(0, 0)), QSize(480, 360))));
        window->togglePresentation();
    }
};

QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
