// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/functiondialog.h"
#include "app/imageholder.h"
#include "app/mobiusdialog.h"
#include "app/numberfield.h"
#include "app/openpicturedialog.h"
#include "app/paintarea.h"
#include "app/panel.h"
#include "app/samplelist.h"
#include "app/saveviewdialog.h"
#include "app/scenedialog.h"
#include "app/spherepane.h"
#include "app/errorbox.h"
#include "app/mainwindow.h"
#include "pictures/embeddedpictures.h"
#include "testsupport.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <memory>

// Helpers for tests of the main window.

// A control of the window, found by its object name as a user's tools find it. A name the
// window does not have ends the test run, naming it.
template <typename Control>
Control *controlOf(const QObject &window, const char *name)
{
    Control *found = window.findChild<Control *>(QString::fromLatin1(name));
    if (!found)
        qFatal("The window has no %s named %s", Control::staticMetaObject.className(), name);
    return found;
}

// The window's controls by the names they were designed with: ui::spinedit1(*window).
namespace ui {
#define VELUNOR_CONTROL(Type, name) \
    inline Type *name(const QObject &window) { return controlOf<Type>(window, #name); }
VELUNOR_CONTROL(Panel, Panel6)
VELUNOR_CONTROL(Panel, kaleido)
VELUNOR_CONTROL(Panel, Panel1)
VELUNOR_CONTROL(Panel, Panel2)
VELUNOR_CONTROL(Panel, Panel3)
VELUNOR_CONTROL(Panel, Panel4)
VELUNOR_CONTROL(Panel, Panel5)
VELUNOR_CONTROL(Panel, Panel7)
VELUNOR_CONTROL(ImageHolder, image1)
VELUNOR_CONTROL(QLabel, Label1)
VELUNOR_CONTROL(QLabel, Label2)
VELUNOR_CONTROL(QLabel, Label3)
VELUNOR_CONTROL(QPushButton, Button1)
VELUNOR_CONTROL(QPushButton, Button2)
VELUNOR_CONTROL(SampleList, Liste)
VELUNOR_CONTROL(NumberField, spinedit1)
VELUNOR_CONTROL(NumberField, spinedit2)
VELUNOR_CONTROL(PaintArea, PBrechts)
VELUNOR_CONTROL(PaintArea, pb2)
VELUNOR_CONTROL(SpherePane, pb8)
VELUNOR_CONTROL(OpenPictureDialog, LadenD)
VELUNOR_CONTROL(QLabel, mapLabel)
VELUNOR_CONTROL(QPushButton, restButton)
VELUNOR_CONTROL(QRadioButton, showPicture)
VELUNOR_CONTROL(QRadioButton, showPlane)
VELUNOR_CONTROL(QCheckBox, gridBox)
VELUNOR_CONTROL(QCheckBox, polarBox)
VELUNOR_CONTROL(QCheckBox, labelsBox)
VELUNOR_CONTROL(QLabel, probeLabel)
VELUNOR_CONTROL(QPushButton, clearPinsButton)
VELUNOR_CONTROL(QPushButton, saveButton)
VELUNOR_CONTROL(QPushButton, sceneButton)
VELUNOR_CONTROL(QPushButton, presentButton)
VELUNOR_CONTROL(QCheckBox, highContrastBox)
VELUNOR_CONTROL(QCheckBox, keepAspectBox)
VELUNOR_CONTROL(QLabel, smallScreenHint)
VELUNOR_CONTROL(QPushButton, functionButton)
VELUNOR_CONTROL(QPushButton, mobiusButton)
VELUNOR_CONTROL(Panel, workbenchStrip)
VELUNOR_CONTROL(QLabel, typeLabel)
VELUNOR_CONTROL(QLabel, motionLabel)
VELUNOR_CONTROL(QCheckBox, fixedPointsBox)
VELUNOR_CONTROL(QCheckBox, flowBox)
VELUNOR_CONTROL(QPushButton, nextStepButton)
VELUNOR_CONTROL(QPushButton, stopButton)
#undef VELUNOR_CONTROL
inline SaveViewDialog *saveDialog(const QObject &window) { return controlOf<SaveViewDialog>(window, "saveViewDialog"); }
inline MobiusDialog *mobiusDialog(const QObject &window) { return controlOf<MobiusDialog>(window, "mobiusDialog"); }
inline FunctionDialog *functionDialog(const QObject &window) { return controlOf<FunctionDialog>(window, "functionDialog"); }
inline SceneDialog *saveSceneDialog(const QObject &window) { return controlOf<SceneDialog>(window, "saveSceneDialog"); }
inline SceneDialog *openSceneDialog(const QObject &window) { return controlOf<SceneDialog>(window, "openSceneDialog"); }
} // namespace ui

inline QImage asRgb32(const QImage &image)
{
    return image.convertToFormat(QImage::Format_RGB32);
}

// The window as the user sees it: every control painted into one image of its client area.
inline QImage screenOf(Tkaform &window)
{
    return asRgb32(window.grab().toImage());
}

// A new window, shown and active, as the user finds it; null (and the test told) where it
// does not become active.
inline std::unique_ptr<Tkaform> activeWindow()
{
    auto window = std::make_unique<Tkaform>();
    window->show();
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window.get()))
        return nullptr;
    return window;
}

// The longest stretch the interface thread spends without coming back to its event loop,
// measured by a timer that asks to run every 5 ms while what the function does goes on.
template <typename Action>
qint64 longestBusyStretch(Action action)
{
    QElapsedTimer clock;
    clock.start();
    qint64 last = 0, longest = 0;
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [&] {
        longest = std::max(longest, clock.elapsed() - last);
        last = clock.elapsed();
    });
    tick.start(5);
    action();
    longest = std::max(longest, clock.elapsed() - last);
    return longest;
}

// What every test of the window starts from: before each test function a new window, shown and
// active, with the sample "Meteora" in the picture pane and on the sphere (a test class sets up
// another start by prepare(), or another window by makeWindow()); the error boxes it would
// open collected in errors instead, and, unless the test class expects them and looks at them
// itself, a box fails the test; after each, the window closed.
class WindowTest : public QObject
{
    Q_OBJECT

public:
    explicit WindowTest(bool errorBoxesExpected = false)
        : m_errorBoxesExpected(errorBoxesExpected)
    {}

protected:
    std::unique_ptr<Tkaform> window;
    QStringList errors;

    virtual std::unique_ptr<Tkaform> makeWindow() { return activeWindow(); }
    virtual void prepare()
    {
        ui::image1(*window)->setPicture(LoadJpegResource("puz74"));
        window->PB3Paint();
        window->B7Click();
    }

protected slots:
    void init()
    {
        errors.clear();
        ErrorBox::setPresenter([this](const QString &text) { errors << text; });
        window = makeWindow();
        QVERIFY(window);
        prepare();
    }

    void cleanup()
    {
        window.reset();
        ErrorBox::setPresenter({});
        if (!m_errorBoxesExpected)
            QVERIFY2(errors.isEmpty(), qPrintable("error box: " + errors.join('\n')));
    }

private:
    bool m_errorBoxesExpected;
};

