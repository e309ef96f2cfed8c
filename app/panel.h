// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QWidget>

// A panel as the window is built of: a coloured area with an optional centred caption and
// bevel, docked to an edge of its parent panel or filling the rest of it.
//
// Docking works the way edge-aligned controls always have: the panels aligned to the top are
// placed first, then those at the bottom, then those at the right, and a panel that fills the
// rest takes what is left; each takes the full extent along its edge and keeps its own depth.
// Hidden panels take no part. When a panel's size changes, its own docked panels follow at
// once, and resized() is emitted, before anything else happens.
class Panel : public QWidget
{
    Q_OBJECT

public:
    enum class Align { None, Top, Bottom, Right, Client };

    Panel(QWidget *parent, Align align, const QColor &colour);

    void setCaption(const QString &caption);
    QString caption() const { return m_caption; }
    void setRaisedBevel(bool raised);

    // Places the panel; its docked panels follow when its size has changed.
    void setBounds(const QRect &bounds);
    // Sets the width of a docked panel, which docks it again within its parent.
    void setWidth(int width);
    // Docks the panel to another edge, or to none (then it keeps the bounds it is given).
    void setAlign(Align align);

signals:
    void resized();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void dockChildren();
    void followSize();

    Align m_align;
    QColor m_colour;
    QString m_caption;
    bool m_raisedBevel = false;
    QSize m_dockedSize; // the size the docked panels were last placed for
};
