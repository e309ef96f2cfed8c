// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QWidget>

// Holds the current picture, in whatever form its loader produced. It is never shown; it
// takes the size of its picture whenever the picture changes and is not empty, so an empty
// picture leaves it at the size it had. pictureChanged() tells whoever works with the picture.
class ImageHolder : public QWidget
{
    Q_OBJECT

public:
    explicit ImageHolder(QWidget *parent);

    const QImage &picture() const { return m_picture; }
    void setPicture(const QImage &picture);

signals:
    void pictureChanged(const QImage &picture);

private:
    QImage m_picture;
};
