// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QWidget>

class View;

// The holder of the current picture, as the window was designed (image1): never shown, and
// holding no copy of its own. A picture set on it becomes the view's picture; it takes the size
// of the view's picture whenever that changes and is not empty, so an empty picture leaves it at
// the size it had.
class ImageHolder : public QWidget
{
    Q_OBJECT

public:
    ImageHolder(View &view, QWidget *parent);

    const QImage &picture() const;
    void setPicture(const QImage &picture);

private:
    View &m_view;
};
