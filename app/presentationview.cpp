// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/presentationview.h"

#include "app/paintarea.h"
#include "app/presentationlayout.h"
#include "app/readout.h"
#include "app/spherepane.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

// Builds the full-screen view from its parts and leaves their content to outside code, which
// reaches them as public members. On a resize PresentationLayout places the parts first, then
// resizeEvent() sets the type sizes and emits laidOut(), after which sphereSize() and sideSize()
// give the new measures. Focus given to the view goes to the sphere, and keys that a focused part
// ignores come up to keyPressEvent().
PresentationView::PresentationView(QWidget *parent)
    : QWidget(parent, Qt::Window)
    , sphere(new SpherePane(this))
    , side(new PaintArea(this))
    , readout(new Readout(tr("Punkt unter der Maus"), this))
    , map(new Readout(tr("Möbius-Abbildung"), this))
    , words(new Readout(tr("Typ und Bewegung"), this))
    , nextStepButton(new QPushButton(tr("&Weiter"), this))
{
    setObjectName(QStringLiteral("presentation"));
    setWindowTitle(tr("Velunor – Vollbild"));
    // Closing deletes the view together with its parts, so a plain pointer to it must not be used
    // afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, Qt::white);
    colours.setColor(QPalette::WindowText, QColor(0, 0, 0x80));
    // The children inherit this palette, so the labels write in the same dark blue.
    setPalette(colours);
    setAutoFillBackground(true);
    sphere->setObjectName(QStringLiteral("presentationSphere"));
    side->setObjectName(QStringLiteral("presentationSide"));
    map->setObjectName(QStringLiteral("presentationMap"));
    readout->setObjectName(QStringLiteral("presentationReadout"));
    words->setObjectName(QStringLiteral("presentationWords"));
    nextStepButton->setObjectName(QStringLiteral("presentationNextStep"));
    map->setAlignment(Qt::AlignCenter);
    map->setWordWrap(true);
    words->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    words->setWordWrap(true);
    words->hide(); // (with the button, until there are words: a motion)
    nextStepButton->hide();
    nextStepButton->setFocusPolicy(Qt::NoFocus); // (the keys stay with the sphere)
    readout->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    side->setPointing(true);
    side->setFocusPolicy(Qt::StrongFocus); // (for the keyboard's probe)
    setFocusProxy(sphere);
    // The arguments must stand in the order the layout expects, since it tells the parts apart by
    // position alone.
    setLayout(new PresentationLayout(sphere, side, readout, map, words, nextStepButton));
}

int PresentationView::sphereSize() const
{
    return sphere->width();
}

QSize PresentationView::sideSize() const
{
    // An invalid size stands for no side pane. That is also the answer before the view itself is
    // shown, because isVisible() depends on the parents too.
    return side->isVisible() ? side->size() : QSize();
}

void PresentationView::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_F11) {
        // Only asks: the view neither closes nor hides itself here, so the receiver of the signal
        // has to end it.
        emit leaveAsked();
        return;
    }
    QWidget::keyPressEvent(event);
}

void PresentationView::resizeEvent(QResizeEvent *)
{
    // (The layout has placed the parts by now: Qt hands a resize to the layout first.)
    QFont type = font();
    type.setPixelSize(PresentationLayout::mapType(height()));
    map->setFont(type);
    type.setPixelSize(PresentationLayout::readoutType(height()));
    readout->setFont(type);
    words->setFont(type);
    nextStepButton->setFont(type);
    // Comes last, when both geometry and fonts are set, so that a listener can draw for the final
    // sizes.
    emit laidOut();
}
