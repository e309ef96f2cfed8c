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

class TestWindow : public QObject
{
    Q_OBJECT

    std::unique_ptr<Tkaform> window;
    QStringList errors;

    QWidget *control(const char *name) const { return window->findChild<QWidget *>(QString::fromLatin1(name)); }

    QRect clientBounds(QWidget *widget) const
    {
        return QRect(widget->mapTo(window.get(), QPoint(0, 0)), widget->size());
    }

    void showAndActivate()
    {
        window->show();
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
    }

    int rowOf(const QString &title) const
    {
        for (int row = 0; row < window->Liste->count(); ++row)
            if (window->Liste->item(row)->text().startsWith(title + '\t'))
                return row;
        return -1;
    }

private slots:
    void init()
    {
        errors.clear();
        ErrorBox::setPresenter([this](const QString &text) { errors << text; });
        window = std::make_unique<Tkaform>();
    }

    void cleanup()
    {
        window.reset();
        ErrorBox::setPresenter({});
    }

    void layoutMatchesTheDesign_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("bounds");
        QTest::newRow("control strip") << "Panel1" << QRect(0, 617, 1066, 113);
        QTest::newRow("left pane") << "Panel4" << QRect(0, 0, 533, 617);
        QTest::newRow("left title") << "Panel5" << QRect(0, 0, 533, 40);
        QTest::newRow("right pane") << "Panel3" << QRect(533, 0, 533, 617);
        QTest::newRow("right title") << "Panel7" << QRect(533, 0, 533, 40);
        QTest::newRow("picture pane") << "PBrechts" << QRect(559, 128, 480, 360);
        QTest::newRow("pb2") << "pb2" << QRect(26, 68, 480, 480);
        QTest::newRow("sphere pane keeps its stored bounds") << "pb8" << QRect(0, 40, 576, 577);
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
        const QRect frame = window->frameGeometry();
        QVERIFY(frame.top() >= available.top());
        if (available.width() >= frame.width()) {
            QVERIFY(frame.left() >= available.left());
            QVERIFY(qAbs(frame.center().x() - available.center().x()) <= 1);
            QVERIFY(!window->smallScreenHint->isVisible());
        } else {
            QCOMPARE(frame.right(), available.right());
            QVERIFY(window->smallScreenHint->isVisible()); // and the full screen view is offered
        }
    }

    void textsAndFonts()
    {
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
        QCOMPARE(window->spinedit1->text(), "0");
        QCOMPARE(window->spinedit2->text(), "0");

        QCOMPARE(window->font().pixelSize(), 12);
        QCOMPARE(window->font().family(), "Verdana");
        QCOMPARE(window->Liste->font().pixelSize(), 12);
        for (const char *title : {"Panel5", "Panel7"}) {
            const QFont font = control(title)->font();
            QVERIFY(font.bold() && font.italic());
            QCOMPARE(font.pixelSize(), 16);
            QCOMPARE(control(title)->palette().color(QPalette::WindowText), QColor(0, 0, 0x80));
        }
        QVERIFY(window->Label1->font().bold());
        QCOMPARE(window->Label1->palette().color(QPalette::WindowText), QColor(0, 0, 0x80));
        // labels size themselves to their text
        QCOMPARE(window->Label2->size(), window->Label2->sizeHint());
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
        QCOMPARE(screen.pixel(0, 700), light);
        QCOMPARE(screen.pixel(1065, 700), dark);
        QCOMPARE(screen.pixel(500, 728), qRgb(0xF0, 0xF0, 0xF0));
        QCOMPARE(screen.pixel(1064, 700), qRgb(0xF0, 0xF0, 0xF0));
        // the titles are centred: their ink lies around the middle of each title panel
        for (int left : {0, 533}) {
            int first = 533, last = -1;
            for (int x = 0; x < 533; ++x)
                for (int y = 0; y < 40; ++y)
                    if (qGray(screen.pixel(left + x, y)) < 128) {
                        first = std::min(first, x);
                        last = std::max(last, x);
                    }
            QVERIFY(last > first);
            QVERIFY2(qAbs((first + last) / 2 - 266) <= 3, qPrintable(QString("%1 .. %2").arg(first).arg(last)));
        }
    }

    void focusOrderStartsAtTheList()
    {
        showAndActivate();
        QCOMPARE(QApplication::focusWidget(), window->Liste);
        // the original controls first, then those the window has beyond them, then round again
        QWidget *const order[]
            = {window->Button1,         window->Button2, window->spinedit1, window->spinedit2, window->pb8,
               window->PBrechts,        window->restButton,      window->saveButton, window->presentButton, window->keepAspectBox,
               window->highContrastBox,
               window->gridBox,         window->polarBox,   window->labelsBox,     window->showPicture,
               window->Liste};
        QVERIFY(window->presentButton->focusPolicy() & Qt::TabFocus);
        // ("Punkte löschen" is in the order too, once there are points to clear.)
        for (QWidget *next : order) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), next);
        }
    }

    void listShowsTitlesInWholeRows()
    {
        SampleList *list = window->Liste;
        QCOMPARE(list->count(), 14);
        for (int row = 0; row < list->count(); ++row)
            QCOMPARE(list->item(row)->text(), sampleCatalogue().at(row));
        QVERIFY(list->isSortingEnabled());

        const auto *delegate = qobject_cast<QStyledItemDelegate *>(list->itemDelegate());
        QCOMPARE(delegate->displayText(list->item(11)->data(Qt::DisplayRole), QLocale()), "Meteora");

        showAndActivate();
        const int frame = 2 * list->frameWidth();
        QCOMPARE(list->visualItemRect(list->item(0)).height(), list->fontMetrics().height());
        QVERIFY(list->height() <= 74);
        QCOMPARE((list->height() - frame) % list->rowHeight(), 0);
        QVERIFY(list->height() + list->rowHeight() > 74);
    }

    void firstActivationChoosesAndDrawsASample()
    {
        QVERIFY(window->image1->picture().isNull());
        showAndActivate();
        QTRY_VERIFY(window->Liste->currentRow() >= 0);
        const QString item = window->Liste->currentItem()->text();
        const QImage sample = LoadJpegResource(sampleResourceName(item));
        QCOMPARE(window->image1->picture(), sample);
        QCOMPARE(window->image1->size(), QSize(480, 360));
        QCOMPARE(window->PBrechts->image(), asRgb32(sample));
        // no projection at start: the left pane is white
        QVERIFY(window->pb8->image().isNull());
        QVERIFY(allWhite(screenOf(*window).copy(0, 40, 533, 577)));

        // a later activation changes nothing
        window->Liste->selectRow((window->Liste->currentRow() + 1) % 14);
        QWidget other;
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        QCOMPARE(window->image1->picture(), sample);
    }

    void randomChoiceVaries()
    {
        std::set<int> chosen;
        for (int run = 0; run < 40; ++run) {
            Tkaform fresh;
            fresh.FormActivate();
            QVERIFY(fresh.Liste->currentRow() >= 0 && fresh.Liste->currentRow() < 14);
            QCOMPARE(fresh.image1->picture(), LoadJpegResource(sampleResourceName(fresh.Liste->currentItem()->text())));
            chosen.insert(fresh.Liste->currentRow());
        }
        QVERIFY2(chosen.size() >= 5, qPrintable(QString("only %1 different samples in 40 starts").arg(chosen.size())));
    }

    void everyTitleLoadsItsPicture_data()
    {
        QTest::addColumn<int>("row");
        for (int row = 0; row < 14; ++row)
            QTest::newRow(qPrintable(sampleCatalogue().at(row).section('\t', 0, 0))) << row;
    }
    void everyTitleLoadsItsPicture()
    {
        QFETCH(int, row);
        window->Liste->selectRow(row);
        window->ListeClick();
        const QImage sample = LoadJpegResource("puz" + sampleCatalogue().at(row).section('\t', 1));
        QCOMPARE(window->image1->picture(), sample);
        QCOMPARE(window->PBrechts->image(), asRgb32(sample)); // copied pixel for pixel
        QCOMPARE(window->PBrechts->imagePosition(), QPoint(0, 0));
        QVERIFY(window->pb8->image().isNull());
    }

    void listClickByMouse()
    {
        showAndActivate();
        SampleList *list = window->Liste;
        QSignalSpy chosen(list, &SampleList::entryChosen);
        list->scrollToItem(list->item(rowOf("Delphi")));
        const auto click = [&](int row) {
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
        };

        click(rowOf("Delphi"));
        QCOMPARE(chosen.count(), 1);
        QCOMPARE(window->image1->picture(), LoadJpegResource("puz72"));

        // clicking the entry that is already selected loads it again
        window->image1->setPicture(LoadJpegResource("puz7"));
        click(rowOf("Delphi"));
        QCOMPARE(chosen.count(), 2);
        QCOMPARE(window->image1->picture(), LoadJpegResource("puz72"));
        QVERIFY(window->pb8->image().isNull());
    }

    void listClickByKeys()
    {
        showAndActivate();
        SampleList *list = window->Liste;
        list->selectRow(rowOf("Delphi"));
        QSignalSpy chosen(list, &SampleList::entryChosen);

        QTest::keyClick(list, Qt::Key_Down);
        QCOMPARE(chosen.count(), 1);
        QCOMPARE(window->image1->picture(), LoadJpegResource("puz105")); // Dresden-Zwinger

        QTest::keyClick(list, Qt::Key_M);
        QCOMPARE(chosen.count(), 2);
        QCOMPARE(list->currentRow(), rowOf("Meteora"));
        QCOMPARE(window->PBrechts->image(), asRgb32(LoadJpegResource("puz74")));

        QTest::keyClick(list, Qt::Key_End);
        QTest::keyClick(list, Qt::Key_End); // no move, no load
        QCOMPARE(chosen.count(), 3);
        QCOMPARE(window->image1->picture(), LoadJpegResource("puz37"));
    }

    void projectionIsDrawnAt48And88()
    {
        showAndActivate();
        window->spinedit1->setText("37");
        window->spinedit2->setText("-12");
        QTest::mouseClick(window->Button2, Qt::LeftButton);

        const QImage expected = projected(window->image1->picture(), 37, -12);
        QCOMPARE(window->pb8->image(), expected);
        const QImage screen = screenOf(*window);
        QCOMPARE(screen.copy(48, 88, 480, 480), expected);
        // around it the pane stays white, and the picture pane still shows the sample
        QVERIFY(allWhite(screen.copy(0, 40, 48, 577)));
        QVERIFY(allWhite(screen.copy(528, 40, 5, 577)));
        QCOMPARE(screen.copy(559, 128, 480, 360), window->PBrechts->image());
        // the panes paint themselves again from what was drawn last
        window->repaint();
        QCOMPARE(screenOf(*window).copy(48, 88, 480, 480), expected);
    }

    void failingHandlerIsCaughtAtItsBoundary()
    {
        showAndActivate();
        const QImage before = window->image1->picture();
        const QImage paneBefore = window->PBrechts->image();
        window->Liste->addItem("Nirgendwo\t8");
        const int row = rowOf("Nirgendwo");
        window->Liste->scrollToItem(window->Liste->item(row));
        QTest::mouseClick(window->Liste->viewport(), Qt::LeftButton, {},
                          window->Liste->visualItemRect(window->Liste->item(row)).center());
        QCOMPARE(errors, QStringList {"Resource puz8 not found."});
        QCOMPARE(window->image1->picture(), before);
        QCOMPARE(window->PBrechts->image(), paneBefore);
    }

    void errorBoxIsAModalCriticalBox()
    {
        ErrorBox::setPresenter({});
        QString caption, text;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QMessageBox::StandardButtons buttons;
        QTimer::singleShot(0, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            QVERIFY(box);
            caption = box->windowTitle();
            text = box->text();
            icon = box->icon();
            buttons = box->standardButtons();
            box->accept();
        });
        ErrorBox::show(window.get(), "JPEG error #53");
        QCOMPARE(caption, "Velunor");
        QCOMPARE(text, "JPEG error #53.");
        QCOMPARE(icon, QMessageBox::Critical);
        QCOMPARE(buttons, QMessageBox::Ok);
    }
};

QTEST_MAIN(TestWindow)
#include "tst_window.moc"
