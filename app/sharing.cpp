// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/sharing.h"

#include "app/backgroundload.h"
#include "app/guard.h"
#include "app/windowstyle.h"
#include "pictures/atomicwrite.h"
#include "pictures/picturefile.h"
#include "raster/failure.h"
#include "sphere/view.h"
#include "sphere/viewdrawing.h"

#include <QClipboard>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPushButton>
#include <QShortcut>

using namespace WindowStyle;

// Saves the view to a picture file or copies the sphere to the clipboard. Both take a drawing
// function from viewDrawing(), which holds a copy of the view's state: a save hands it to the one
// thread of m_savers, a copy calls it at once. Buttons and shortcuts run through the guard, which
// is held by reference and must outlive this object, as the view must.
Sharing::Sharing(const View &view, InstructionSet set, const Guard &guarded, QWidget *strip, QWidget *window)
    : QObject(window)
    , m_view(view)
    , m_set(set)
{
    saveButton = named(new QPushButton(tr("Ansicht &speichern …"), strip), "saveButton");
    saveButton->setGeometry(872, 80, 170, 25);
    saveButton->setToolTip(tr("Die Kugel, die Ebene oder beide als PNG, JPEG oder BMP speichern (Strg+S)"));
    saveButton->setAccessibleDescription(saveButton->toolTip());
    saveDialog = new SaveViewDialog(window);
    connect(saveButton, &QPushButton::clicked, this, [this, &guarded] { guarded([this] { saveView(); }); });
    auto *save = new QShortcut(QKeySequence::Save, window);
    connect(save, &QShortcut::activated, this, [this, &guarded] { guarded([this] { saveView(); }); });
    auto *copy = new QShortcut(QKeySequence::Copy, window);
    connect(copy, &QShortcut::activated, this, [this, &guarded] { guarded([this] { copyView(); }); });
    // With a single thread, saves run one after the other.
    m_savers.setMaxThreadCount(1);
}

Sharing::~Sharing()
{
    // Waits for a save still running before any member is destroyed.
    m_savers.waitForDone();
}

std::function<QImage()> Sharing::viewDrawing(SaveViewDialog::Content content, int size) const
{
    // (at 2048 pixels drawing the sphere takes tens of milliseconds: it is drawn with the saving,
    // by a projector of its own)
    return [view = m_view.state(), set = m_set, content, size] {
        // Made anew in each call, so that no projector is shared between threads.
        SphereProjector projector(set);
        switch (content) {
        case SaveViewDialog::Content::Sphere:
            return drawnView(projector, view, Place::Sphere, size);
        case SaveViewDialog::Content::Plane:
            return drawnView(projector, view, Place::PlaneView, size);
        // Leaves the switch for the return below it. Without a default, a compiler can warn when a
        // value is added to Content.
        case SaveViewDialog::Content::BothPanes:
            break;
        }
        return drawnPanes(projector, view, view.rightPane, size);
    };
}

void Sharing::saveView()
{
    if (!saveDialog->execute())
        return;
    const QString name = saveDialog->fileName();
    const QString extension = QFileInfo(name).suffix().toLower();
    // Both spellings become one format: "Kugel.JPEG" gives "jpeg" and then "jpg". Any other
    // extension, such as .gif, ends in the Failure below before anything is drawn.
    const QByteArray format = extension == u"jpeg" ? "jpg" : extension.toLatin1();
    if (format != "png" && format != "jpg" && format != "bmp")
        throw Failure(QStringLiteral("Unknown picture file extension (.%1)").arg(QFileInfo(name).suffix()));
    const QString &pictureFile = m_view.state().pictureFile;
    // The open picture is not overwritten, as scenes name it by its path and hash.
    if (!pictureFile.isEmpty() && isSameFile(name, pictureFile))
        throw Failure(QStringLiteral("Cannot create file %1: it is the open picture").arg(name));
    // The state is captured here, before the work starts. The task below refers to the local name,
    // view and format, so it relies on runInBackground() returning only when the task is done.
    const std::function<QImage()> view = viewDrawing(saveDialog->content(), saveDialog->sphereSize());
    // Drawn, encoded and written (see atomicwrite.h) on a thread of its own, as a large PNG
    // takes a good part of a second.
    runInBackground(m_savers, [&] { writePictureFile(name, view(), format); });
}

void Sharing::copyView()
{
    // The size and content chosen in the save dialog play no part here.
    QGuiApplication::clipboard()->setImage(viewDrawing(SaveViewDialog::Content::Sphere, sphereImageSize)());
}
