// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/presentationview.h"

#include "app/paintarea.h"
#include "app/spherepane.h"

#include <QKeyEvent>
#include <QLabel>

#include <cmath>

namespace {

constexpr int margin = 16;

} // namespace

PresentationView::PresentationView(QWidget *parent)
    : QWidget(parent, Qt::Window)
    , sphere(new SpherePane(this))
    , side(new PaintArea(this))
    , readout(new QLabel(this))
    , map(new QLabel(this))
{
    setObjectName(QStringLiteral("presentation"));
    setWindowTitle(tr("Velunor – Vollbild"));
    setAttribute(Qt::WA_DeleteOnClose);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, Qt::white);
    colours.setColor(QPalette::WindowText, QColor(0, 0, 0x80));
    setPalette(colours);
    setAutoFillBackground(true);
    sphere->setObjectName(QStringLiteral("presentationSphere"));
    side->setObjectName(QStringLiteral("presentationSide"));
    map->setObjectName(QStringLiteral("presentationMap"));
    readout->setObjectName(QStringLiteral("presentationReadout"));
    map->setAlignment(Qt::AlignCenter);
    map->setWordWrap(true);
    readout->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    side->setPointing(true);
    setFocusProxy(sphere);
}

int PresentationView::sphereSize() const
{
    return sphere->width();
}

QSize PresentationView::sideSize() const
{
    return side->isVisible() ? side->size() : QSize();
}

void PresentationView::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_F11) {
        emit leaveAsked();
        return;
    }
    QWidget::keyPressEvent(event);
}

void PresentationView::resizeEvent(QResizeEvent *)
{
    layOut();
}

void PresentationView::layOut()
{
    // Type in proportion to the screen: the map at 3% of its height, the readout at 2.5%.
    QFont type = font();
    type.setPixelSize(std::max(24, int(std::ceil(0.03 * this->height()))));
    map->setFont(type);
    type.setPixelSize(std::max(14, int(std::ceil(0.025 * this->height()))));
    readout->setFont(type);
    const int mapHeight = 3 * map->font().pixelSize();
    // The sphere as high as the screen allows above the map; the side pane, at the picture
    // pane's 4:3, where what is left of the width takes at least a third of the sphere's.
    const int height = std::max(1, this->height() - mapHeight - 2 * margin);
    const bool wide = width() - height - 3 * margin >= height / 3 * 2;
    const int size = wide ? height : std::max(1, std::min(height, width() - 2 * margin));
    const int sphereLeft = wide ? margin : (width() - size) / 2;
    sphere->setGeometry(sphereLeft, margin, size, size);
    if (wide) {
        const int room = width() - size - 3 * margin;
        // (room for the readout's four lines under it)
        const int readoutHeight = 5 * readout->font().pixelSize() * 5 / 4;
        const QSize sideSize = QSize(4, 3).scaled(room, std::max(1, height - readoutHeight), Qt::KeepAspectRatio);
        side->setGeometry(sphereLeft + size + margin, margin, sideSize.width(), sideSize.height());
        readout->setGeometry(side->x(), side->geometry().bottom() + margin, room, height - sideSize.height() - margin);
    }
    side->setVisible(wide);
    readout->setVisible(wide);
    map->setGeometry(margin, margin + size + 8, width() - 2 * margin, mapHeight);
    emit laidOut();
}
