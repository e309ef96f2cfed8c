// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/panel.h"

#include <QAccessible>

#include <QPainter>

// Paints a coloured area and docks its child panels. Changes of size, from a setter or a resize
// event, end in followSize(), which acts only when the size differs from m_dockedSize.
// dockChildren() places the children and then lets each follow its own size, so geometry is
// settled from the parent downwards.
Panel::Panel(QWidget *parent, Align align, const QColor &colour)
    : QWidget(parent)
    , m_align(align)
    , m_colour(colour)
{}

void Panel::setCaption(const QString &caption)
{
    // An unchanged caption stops here, so that a screen reader is not told of a new name for
    // nothing.
    if (caption == m_caption)
        return;
    m_caption = caption;
    update();
    QAccessibleEvent changed(this, QAccessible::NameChanged); // (a screen reader speaks the new heading)
    QAccessible::updateAccessibility(&changed);
}

void Panel::setRaisedBevel(bool raised)
{
    m_raisedBevel = raised;
    // The margin shrinks contentsRect(), which docking starts from, so docked panels leave the
    // bevel's lines uncovered.
    const int margin = raised ? 1 : 0;
    setContentsMargins(margin, margin, margin, margin);
    update();
}

void Panel::setBounds(const QRect &bounds)
{
    setGeometry(bounds);
    // A hidden panel gets no resize event yet, so its size is followed here. For a visible one the
    // event has usually done so, and this call returns at once.
    followSize();
}

void Panel::setWidth(int width)
{
    resize(width, height());
    // The parent reads this panel's new width while docking, so the resize must come first. Only a
    // right-docked panel keeps that width; for the other edges the parent sets it again.
    if (auto *parent = qobject_cast<Panel *>(parentWidget()); parent && m_align != Align::None)
        parent->dockChildren();
    else
        followSize();
}

void Panel::setAlign(Align align)
{
    m_align = align;
    if (auto *parent = qobject_cast<Panel *>(parentWidget()))
        parent->dockChildren();
}

void Panel::resizeEvent(QResizeEvent *)
{
    // Hidden widgets get their resize events late, when they are shown; by then the size has
    // usually been followed already.
    followSize();
}

void Panel::followSize()
{
    if (size() == m_dockedSize)
        return;
    // Noted before docking, so that a nested call at the same size returns at once. The children
    // are docked before resized() goes out, and their own resized() therefore comes earlier than
    // this one.
    m_dockedSize = size();
    dockChildren();
    emit resized();
}

void Panel::dockChildren()
{
    QList<Panel *> docked;
    // isHidden() is false for a child that is invisible only because its window is not shown yet,
    // so panels are docked before the window appears.
    for (QObject *child : children())
        if (auto *panel = qobject_cast<Panel *>(child); panel && panel->m_align != Align::None && !panel->isHidden())
            docked << panel;

    QRect rest = contentsRect();
    // The outer loop sets the precedence of the edges; panels on the same edge are placed in the
    // order of children(), the first outermost.
    for (Align edge : {Align::Top, Align::Bottom, Align::Right, Align::Client})
        for (Panel *panel : std::as_const(docked)) {
            if (panel->m_align != edge)
                continue;
            switch (edge) {
            case Align::Top:
                panel->setGeometry(rest.left(), rest.top(), rest.width(), panel->height());
                rest.setTop(rest.top() + panel->height());
                break;
            case Align::Bottom:
                panel->setGeometry(rest.left(), rest.bottom() + 1 - panel->height(), rest.width(), panel->height());
                rest.setBottom(rest.bottom() - panel->height());
                break;
            case Align::Right:
                // QRect's right() is the last column, hence the + 1: in a rest of 0 to 1065, a
                // panel 490 wide starts at 576, and the rest then ends at 575.
                panel->setGeometry(rest.right() + 1 - panel->width(), rest.top(), panel->width(), rest.height());
                rest.setRight(rest.right() - panel->width());
                break;
            case Align::Client:
                // The rest is not used up here, so two panels of this alignment would get the same
                // rectangle.
                panel->setGeometry(rest);
                break;
            case Align::None:
                break;
            }
        }
    // Only now, with every panel in place, do the docked panels follow their new sizes: a
    // handler of resized() then sees the final geometry of its neighbours.
    for (Panel *panel : std::as_const(docked))
        panel->followSize();
}

void Panel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), m_colour);
    if (m_raisedBevel) {
        const QRect r = rect(); // its right() and bottom() are the last column and row
        painter.setPen(palette().color(QPalette::Light));
        painter.drawLine(r.topLeft(), r.topRight());
        painter.drawLine(r.topLeft(), r.bottomLeft());
        painter.setPen(palette().color(QPalette::Dark));
        painter.drawLine(r.bottomLeft(), r.bottomRight());
        painter.drawLine(r.topRight(), r.bottomRight());
    }
    if (!m_caption.isEmpty()) {
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawText(contentsRect(), Qt::AlignCenter, m_caption);
    }
}
