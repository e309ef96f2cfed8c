// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QFont>
#include <QLabel>
#include <QPalette>
#include <QString>
#include <QWidget>

// How the main window's controls look, and how they are named, for the files that build them.
namespace WindowStyle {

inline const QColor white(Qt::white);
inline const QColor navy(0x00, 0x00, 0x80);
inline const QColor controlStrip(0xF0, 0xF0, 0xF0);

inline QFont verdana(int pixelSize, bool bold = false, bool italic = false)
{
    QFont font(QStringLiteral("Verdana"));
    font.setStyleHint(QFont::SansSerif); // where Verdana is missing, the system's sans-serif
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

inline void setTextColour(QWidget *widget, const QColor &colour)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, colour);
    palette.setColor(QPalette::Text, colour);
    widget->setPalette(palette);
}

inline QLabel *label(QWidget *parent, const QString &text, QPoint at)
{
    auto *label = new QLabel(text, parent);
    label->move(at);
    label->adjustSize();
    return label;
}

// Every control has the object name it was designed with: screen readers' tools and the tests
// find it by that name.
template <typename Control>
Control *named(Control *control, const char *name)
{
    control->setObjectName(QString::fromLatin1(name));
    return control;
}

} // namespace WindowStyle
