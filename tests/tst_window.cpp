// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/errorbox.h"
#include "app/numberfield.h"
#include "app/paintarea.h"
#include "app/panel.h"
#include "app/samplelist.h"
#include "pictures/embeddedpictures.h"
#include "app/imageholder.h"
#include "pictures/samplecatalogue.h"
#include "raster/stretch.h"
#include "projected.h"
#include "windowtest.h"

#include <QLabel>
#include <QMessageBox>
#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSignalSpy>
#include <QStyledItemDelegate>
#include <QTimer>

#include <memory>
#include <set>

// Checks the main window through its real widgets: tests find controls by object name or through
// the ui accessors, send keys and clicks, and compare the widgets' state or grabbed screen pixels
// with the expected values. The base class supplies the window, the screen grab and the list of
// caught errors. A test that needs focus, visible widgets or true positions first calls
// showAndActivate, and the first activation also makes the window choose a sample at random. Tests
// that depend on a particular picture therefore select their own row afterwards. Expected pictures
// come straight from the embedded resources, and the expected projection from a helper, not from
// the panes under test.
class TestWindow : public WindowTest
{
    Q_OBJECT

public:
    TestWindow()
        : WindowTest(true)
    {}

private:
    QWidget *control(const char *name) const { return window->findChild<QWidget *>(QString::fromLatin1(name)); }

    // Maps the widget's own origin into the window, so controls nested in panels can be compared
    // in one coordinate system however deep they sit.
    QRect clientBounds(QWidget *widget) const
    {
        return QRect(widget->mapTo(window.get(), QPoint(0, 0)), widget->size());
    }

    void showAndActivate()
    {
        // Keyboard focus and the first random choice both depend on the window being active, so
        // the wait has to finish before a test sends keys or reads the list.
        window->show();
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
    }

    // List entries are a title, a tab and a number, as in "Nirgendwo\t8". Matching the title
    // together with its tab keeps a title from matching a longer one that begins the same way.
    // Without a match the result is -1, which is no valid row.
    int rowOf(const QString &title) const
    {
        for (int row = 0; row < ui::Liste(*window)->count(); ++row)
            if (ui::Liste(*window)->item(row)->text().startsWith(title + '\t'))
                return row;
        return -1;
    }

    std::unique_ptr<Tkaform> makeWindow() override { return std::make_unique<Tkaform>(); }

    // Replaces the base class's preparation with nothing: firstActivationChoosesAndDrawsASample
    // needs a window that has no picture yet, and tests that want it shown do so themselves.
    void prepare() override
    {
    }

private slots:
    void layoutMatchesTheDesign_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("bounds");
        // All bounds are in window coordinates. The strip ends at 617 + 113 = 730, the window's
        // height, and the two panes of 533 fill its width of 1066.
        QTest::newRow("control strip") << "Panel1" << QRect(0, 617, 1066, 113);
        QTest::newRow("left pane") << "Panel4" << QRect(0, 0, 533, 617);
        QTest::newRow("left title") << "Panel5" << QRect(0, 0, 533, 40);
        QTest::newRow("right pane") << "Panel3" << QRect(533, 0, 533, 617);
        QTest::newRow("right title") << "Panel7" << QRect(533, 0, 533, 40);
        QTest::newRow("picture pane") << "PBrechts" << QRect(559, 128, 480, 360);
        QTest::newRow("pb2") << "pb2" << QRect(26, 68, 480, 480);
        // This pane reaches to 576, which is 43 pixels past the left pane's edge at 533, while its
        // bottom, 40 + 577 = 617, just meets the control strip.
        QTest::newRow("sphere pane keeps its stored bounds") << "pb8" << QRect(0, 40, 576, 577);
        // The controls in the strip are written as the strip's top, 617, plus their offset within
        // it, so moving the strip means changing that term in each of these rows.
        QTest::newRow("Button1") << "Button1" << QRect(24, 617 + 40, 154, 25);
        QTest::newRow("Button2") << "Button2" << QRect(416, 617 + 16, 145, 25);
        QTest::newRow("spinedit1") << "spinedit1" << QRect(776, 617 + 16, 75, 23);
        QTest::newRow("spinedit2") << "spinedit2" << QRect(776, 617 + 48, 75, 23);
    }
    void layoutMatchesTheDesign()
    {
        QFETCH(QString, name);
        QFETCH(QRect, bounds);
        showAndActivate();
        QWidget *widget = window->findChild<QWidget *>(name);
        QVERIFY(widget);
        QCOMPARE(clientBounds(widget), bounds);
    }

    void windowIsFixedWithCloseButtonOnly()
    {
        QCOMPARE(window->size(), QSize(1066, 730));
        // Equal minimum and maximum sizes are what keep the user from resizing the window.
        QCOMPARE(window->minimumSize(), window->maximumSize());
        QCOMPARE(window->windowTitle(), "Projektion auf eine Riemannsche Kugel");
        const Qt::WindowFlags flags = window->windowFlags();
        QVERIFY(flags & Qt::WindowCloseButtonHint);
        QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
        QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));

        showAndActivate();
        // Centred, and on a screen narrower than the window (the offscreen one is 800 x 600)
        // its right edge at the screen's, so that the close button in its title bar shows.
        const QRect available = window->screen()->availableGeometry();
        // The frame includes the title bar and borders, which are known only once the window is on
        // the screen, hence the activation before it.
        const QRect frame = window->frameGeometry();
        QVERIFY(frame.top() >= available.top());
        if (available.width() >= frame.width()) {
            QVERIFY(frame.left() >= available.left());
            // One pixel of tolerance, because center() rounds to whole pixels when a width is
            // even.
            QVERIFY(qAbs(frame.center().x() - available.center().x()) <= 1);
            QVERIFY(!ui::smallScreenHint(*window)->isVisible());
        } else {
            // For example, a frame 1066 wide on a screen covering 0 to 799 has its right edge at
            // 799 and starts at -266, so it is the left side that is cut off.
            QCOMPARE(frame.right(), available.right());
            QVERIFY(ui::smallScreenHint(*window)->isVisible()); // and the full screen view is offered
        }
    }

    void textsAndFonts()
    {
        // Tries label, then push button, then panel. The last cast is used without a test, so a
        // name given here must belong to one of these three types.
        const auto text = [this](const char *name) {
            QWidget *widget = control(name);
            if (auto *label = qobject_cast<QLabel *>(widget))
                return label->text();
            if (auto *button = qobject_cast<QPushButton *>(widget))
                return button->text();
            return qobject_cast<Panel *>(widget)->caption();
        };
        QCOMPARE(text("Label1"), "Beispielbilder");
        QCOMPARE(text("Label2"), "waagerechte  Verschiebung");
        QCOMPARE(text("Label3"), "senkrechte  Verschiebung");
        QCOMPARE(text("Button1"), "Abbildung laden");
        QCOMPARE(text("Button2"), "Bild projizieren");
        QCOMPARE(text("Panel5"), "Projektion auf eine Kugel");
        QCOMPARE(text("Panel7"), "Originalbild");
        QCOMPARE(ui::spinedit1(*window)->text(), "0");
        QCOMPARE(ui::spinedit2(*window)->text(), "0");

        QCOMPARE(window->font().pixelSize(), 12);
        QCOMPARE(window->font().family(), "Verdana");
        QCOMPARE(ui::Liste(*window)->font().pixelSize(), 12);
        // Both titles must share one style, so they are checked in one loop and a change to only
        // one of them fails.
        for (const char *title : {"Panel5", "Panel7"}) {
            const QFont font = control(title)->font();
            QVERIFY(font.bold() && font.italic());
            QCOMPARE(font.pixelSize(), 16);
            QCOMPARE(control(title)->palette().color(QPalette::WindowText), QColor(0, 0, 0x80));
        }
        QVERIFY(ui::Label1(*window)->font().bold());
        QCOMPARE(ui::Label1(*window)->palette().color(QPalette::WindowText), QColor(0, 0, 0x80));
        // labels size themselves to their text
        QCOMPARE(ui::Label2(*window)->size(), ui::Label2(*window)->sizeHint());
    }

    void panelColoursAndBevel()
    {
        showAndActivate();
        const QImage screen = screenOf(*window);
        QCOMPARE(screen.pixel(5, 5), qRgb(255, 255, 255));       // left pane
        QCOMPARE(screen.pixel(1060, 600), qRgb(255, 255, 255));  // right pane
        QCOMPARE(screen.pixel(10, 720), qRgb(0xF0, 0xF0, 0xF0)); // control strip
        // raised bevel: a light line along the strip's outer top and left edge, a dark one along
        // its outer bottom and right edge, and the strip's own colour just inside
        const QRgb light = screen.pixel(500, 617), dark = screen.pixel(500, 729);
        QVERIFY(qGray(light) > qGray(dark));
        // The strip covers rows 617 to 729 and columns 0 to 1065, so these are its outermost
        // pixels. The checks at 728 and 1064, one pixel further in, hold the bevel to a single
        // line.
        QCOMPARE(screen.pixel(0, 700), light);
        QCOMPARE(screen.pixel(1065, 700), dark);
        QCOMPARE(screen.pixel(500, 728), qRgb(0xF0, 0xF0, 0xF0));
        QCOMPARE(screen.pixel(1064, 700), qRgb(0xF0, 0xF0, 0xF0));
        // the titles are centred: their ink lies around the middle of each title panel
        for (int left : {0, 533}) {
            // The start values are reversed on purpose: if no dark pixel is found, last stays
            // below first and the check after the loops fails. The title colour (0, 0, 0x80) has a
            // qGray of 20, far under the limit of 128, while a white background has 255.
            int first = 533, last = -1;
            for (int x = 0; x < 533; ++x)
                for (int y = 0; y < 40; ++y)
                    if (qGray(screen.pixel(left + x, y)) < 128) {
                        first = std::min(first, x);
                        last = std::max(last, x);
                    }
            QVERIFY(last > first);
            // Columns run from 0 to 532, so the middle is 266. Ink from 170 to 360, say, has its
            // middle at 265 and passes.
            QVERIFY2(qAbs((first + last) / 2 - 266) <= 3, qPrintable(QString("%1 .. %2").arg(first).arg(last)));
        }
    }

    void focusOrderStartsAtTheList()
    {
        showAndActivate();
        QCOMPARE(QApplication::focusWidget(), ui::Liste(*window));
        // the original controls first, then the rest of the control strip, then the panes in
        // reading order (the left one before the right one), then round again
        QList<QWidget *> order {ui::Button1(*window),
                                  ui::Button2(*window),
                                  ui::spinedit1(*window),
                                  ui::spinedit2(*window),
                                  ui::restButton(*window),
                                  ui::sceneButton(*window),
                                  ui::keepAspectBox(*window),
                                  ui::mobiusButton(*window),
                                  ui::saveButton(*window),
                                  ui::pb8(*window),
                                  window->findChild<QWidget *>("paneHelp"),
                                  window->findChild<QWidget *>("smallScreenHint"), // (on a small screen)
                                  ui::highContrastBox(*window),
                                  ui::functionButton(*window),
                                  ui::presentButton(*window),
                                  ui::gridBox(*window),
                                  ui::polarBox(*window),
                                  ui::labelsBox(*window),
                                  ui::PBrechts(*window),
                                  ui::showPicture(*window),
                                  window->findChild<QWidget *>("curvesButton"),
                                  ui::Liste(*window)};
        // Tab skips hidden widgets, so they must leave the expected order. isVisible() is true
        // only once the window itself is shown, so this cannot move ahead of the activation.
        order.removeIf([](const QWidget *control) { return !control->isVisible(); });
        QVERIFY(ui::presentButton(*window)->focusPolicy() & Qt::TabFocus);
        // ("Punkte löschen" is in the order too, once there are points to clear, and the
        // workbench's controls once its strip shows.)
        for (QWidget *next : order) {
            // The key goes to whichever widget has the focus now, so each step builds on the one
            // before and the first wrong stop ends the test. The list closes the order to prove
            // that the chain comes round.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QVERIFY2(QApplication::focusWidget() == next, qPrintable(QApplication::focusWidget()->objectName() + " in place of " + next->objectName()));
        }
    }

    void listShowsTitlesInWholeRows()
    {
        SampleList *list = ui::Liste(*window);
        QCOMPARE(list->count(), 14);
        for (int row = 0; row < list->count(); ++row)
            QCOMPARE(list->item(row)->text(), sampleCatalogue().at(row));
        // With sorting on, the list arranges its own entries, so the comparison above also
        // requires the catalogue to be in the list's sort order.
        QVERIFY(list->isSortingEnabled());

        const auto *delegate = qobject_cast<QStyledItemDelegate *>(list->itemDelegate());
        // The item's text keeps the tab and the number for finding the picture. The delegate is
        // what cuts them off for display.
        QCOMPARE(delegate->displayText(list->item(11)->data(Qt::DisplayRole), QLocale()), "Meteora");

        showAndActivate();
        // The height must be the largest that is at most 74 and shows no partial row. With a frame
        // of 2 and rows of 14, for instance, five rows give 72, and a sixth would make 86.
        const int frame = 2 * list->frameWidth();
        QCOMPARE(list->visualItemRect(list->item(0)).height(), list->fontMetrics().height());
        QVERIFY(list->height() <= 74);
        QCOMPARE((list->height() - frame) % list->rowHeight(), 0);
        QVERIFY(list->height() + list->rowHeight() > 74);
    }

    void firstActivationChoosesAndDrawsASample()
    {
        QVERIFY(ui::image1(*window)->picture().isNull());
        showAndActivate();
        // Retried for a while, because the choice may be made only when the activation event is
        // handled.
        QTRY_VERIFY(ui::Liste(*window)->currentRow() >= 0);
        const QString item = ui::Liste(*window)->currentItem()->text();
        const QImage sample = LoadJpegResource(sampleResourceName(item));
        QCOMPARE(ui::image1(*window)->picture(), sample);
        QCOMPARE(ui::image1(*window)->size(), QSize(480, 360));
        QCOMPARE(ui::PBrechts(*window)->image(), asRgb32(sample));
        // no projection at start: the left pane is white
        QVERIFY(ui::pb8(*window)->image().isNull());
        QVERIFY(allWhite(screenOf(*window).copy(0, 40, 533, 577)));

        // a later activation changes nothing
        ui::Liste(*window)->selectRow((ui::Liste(*window)->currentRow() + 1) % 14);
        // A second window has to take the activation away first, otherwise activating the main
        // window again would be no change and would test nothing.
        QWidget other;
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        // The selected row was moved on by one, with the last wrapping round to the first, so a
        // reload on this activation would show up as a different picture.
        QCOMPARE(ui::image1(*window)->picture(), sample);
    }

    void randomChoiceVaries()
    {
        std::set<int> chosen;
        for (int run = 0; run < 40; ++run) {
            Tkaform fresh;
            // Called directly, so that forty windows can make their first choice without being
            // shown and waited for.
            fresh.FormActivate();
            QVERIFY(ui::Liste(fresh)->currentRow() >= 0 && ui::Liste(fresh)->currentRow() < 14);
            QCOMPARE(ui::image1(fresh)->picture(),
                     LoadJpegResource(sampleResourceName(ui::Liste(fresh)->currentItem()->text())));
            chosen.insert(ui::Liste(fresh)->currentRow());
        }
        // If the draws are even and independent, the chance of seeing only four or fewer of the 14
        // samples in 40 starts is below 1001 × (4/14)^40, about 2 in 10^19, so a failure here
        // points to the choice and not to bad luck.
        QVERIFY2(chosen.size() >= 5, qPrintable(QString("only %1 different samples in 40 starts").arg(chosen.size())));
    }

    void everyTitleLoadsItsPicture_data()
    {
        QTest::addColumn<int>("row");
        // One data row for each entry, named by the title before the tab, so a failure tells which
        // picture is wrong.
        for (int row = 0; row < 14; ++row)
            QTest::newRow(qPrintable(sampleCatalogue().at(row).section('\t', 0, 0))) << row;
    }
    void everyTitleLoadsItsPicture()
    {
        QFETCH(int, row);
        ui::Liste(*window)->selectRow(row);
        // Selecting a row from code does not load its picture. The click handler does, so the test
        // calls it itself.
        window->ListeClick();
        // The resource name is put together here from "puz" and the text after the tab, which
        // checks the window's own lookup against a second derivation.
        const QImage sample = LoadJpegResource("puz" + sampleCatalogue().at(row).section('\t', 1));
        QCOMPARE(ui::image1(*window)->picture(), sample);
        QCOMPARE(ui::PBrechts(*window)->image(), asRgb32(sample)); // copied pixel for pixel
        QCOMPARE(ui::PBrechts(*window)->imagePosition(), QPoint(0, 0));
        // Choosing a sample must leave no projection of an earlier picture in the left pane.
        QVERIFY(ui::pb8(*window)->image().isNull());
    }

    void listClickByMouse()
    {
        showAndActivate();
        SampleList *list = ui::Liste(*window);
        QSignalSpy chosen(list, &SampleList::entryChosen);
        // The list is only a few rows high, and a row scrolled out of view has its rectangle
        // outside the viewport, where a click would miss it.
        list->scrollToItem(list->item(rowOf("Delphi")));
        const auto click = [&](int row) {
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
        };

        click(rowOf("Delphi"));
        QCOMPARE(chosen.count(), 1);
        QCOMPARE(ui::image1(*window)->picture(), LoadJpegResource("puz72"));

        // clicking the entry that is already selected loads it again
        ui::image1(*window)->setPicture(LoadJpegResource("puz7"));
        // The different picture set just before makes the reload visible. Without it the expected
        // picture would already be there, whether or not this click loaded anything.
        click(rowOf("Delphi"));
        QCOMPARE(chosen.count(), 2);
        QCOMPARE(ui::image1(*window)->picture(), LoadJpegResource("puz72"));
        QVERIFY(ui::pb8(*window)->image().isNull());
    }

    void listClickByKeys()
    {
        showAndActivate();
        SampleList *list = ui::Liste(*window);
        list->selectRow(rowOf("Delphi"));
        QSignalSpy chosen(list, &SampleList::entryChosen);

        // The spy was created after the row was selected, so it counts only what the keys cause.
        QTest::keyClick(list, Qt::Key_Down);
        QCOMPARE(chosen.count(), 1);
        QCOMPARE(ui::image1(*window)->picture(), LoadJpegResource("puz105")); // Dresden-Zwinger

        // A letter key jumps to the entry beginning with it, and that jump must load the picture
        // just as an arrow key does.
        QTest::keyClick(list, Qt::Key_M);
        QCOMPARE(chosen.count(), 2);
        QCOMPARE(list->currentRow(), rowOf("Meteora"));
        QCOMPARE(ui::PBrechts(*window)->image(), asRgb32(LoadJpegResource("puz74")));

        QTest::keyClick(list, Qt::Key_End);
        QTest::keyClick(list, Qt::Key_End); // no move, no load
        // Down, M and the first End make three. A fourth would mean that a key which moves nothing
        // still loads.
        QCOMPARE(chosen.count(), 3);
        QCOMPARE(ui::image1(*window)->picture(), LoadJpegResource("puz37"));
    }

    void projectionIsDrawnAt48And88()
    {
        showAndActivate();
        ui::spinedit1(*window)->setText("37");
        ui::spinedit2(*window)->setText("-12");
        QTest::mouseClick(ui::Button2(*window), Qt::LeftButton);

        const QImage expected = projected(ui::image1(*window)->picture(), 37, -12);
        QCOMPARE(ui::pb8(*window)->image(), expected);
        const QImage screen = screenOf(*window);
        // The pane starts at y = 40 and draws its image 48 pixels in from the left and the top,
        // which gives (48, 88) in the window.
        QCOMPARE(screen.copy(48, 88, 480, 480), expected);
        // around it the pane stays white, and the picture pane still shows the sample
        QVERIFY(allWhite(screen.copy(0, 40, 48, 577)));
        // The image ends at 48 + 480 = 528 and the right pane begins at 533, so five columns of
        // the left pane remain to be checked.
        QVERIFY(allWhite(screen.copy(528, 40, 5, 577)));
        QCOMPARE(screen.copy(559, 128, 480, 360), ui::PBrechts(*window)->image());
        // the panes paint themselves again from what was drawn last
        window->repaint();
        QCOMPARE(screenOf(*window).copy(48, 88, 480, 480), expected);
    }

    void failingHandlerIsCaughtAtItsBoundary()
    {
        showAndActivate();
        const QImage before = ui::image1(*window)->picture();
        const QImage paneBefore = ui::PBrechts(*window)->image();
        ui::Liste(*window)->addItem("Nirgendwo\t8");
        // The row is looked up after the entry is added, because the sorted list decides where it
        // goes.
        const int row = rowOf("Nirgendwo");
        ui::Liste(*window)->scrollToItem(ui::Liste(*window)->item(row));
        QTest::mouseClick(ui::Liste(*window)->viewport(), Qt::LeftButton, {},
                          ui::Liste(*window)->visualItemRect(ui::Liste(*window)->item(row)).center());
        QCOMPARE(errors, QStringList {"Resource puz8 not found."});
        // The failed load must leave both the held picture and the drawn pane as they were, so
        // nothing may be replaced before loading has succeeded.
        QCOMPARE(ui::image1(*window)->picture(), before);
        QCOMPARE(ui::PBrechts(*window)->image(), paneBefore);
    }

    void errorBoxIsAModalCriticalBox()
    {
        // An empty presenter makes the real message box open, where other tests only collect the
        // texts.
        ErrorBox::setPresenter({});
        QString caption, text;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QMessageBox::StandardButtons buttons;
        // Showing the box blocks until it is closed, so the inspection is queued beforehand and
        // runs in the box's own event loop. The locals captured by reference are still alive then,
        // since show has not returned.
        QTimer::singleShot(0, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            QVERIFY(box);
            caption = box->windowTitle();
            text = box->text();
            icon = box->icon();
            buttons = box->standardButtons();
            // Closes the box. Without it show would wait for a user and the test would never go
            // on.
            box->accept();
        });
        ErrorBox::show(window.get(), "JPEG error #53");
        QCOMPARE(caption, "Velunor");
        // The full stop is added by the error box; callers pass their message without one.
        QCOMPARE(text, "JPEG error #53.");
        QCOMPARE(icon, QMessageBox::Critical);
        QCOMPARE(buttons, QMessageBox::Ok);
    }
};

QTEST_MAIN(TestWindow)
#include "tst_window.moc"
