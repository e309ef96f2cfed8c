// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/imageholder.h"

ImageHolder::ImageHolder(QWidget *parent)
    : QWidget(parent)
{
    hide();
}

void ImageHolder::setPicture(const QImage &picture)
{
    m_picture = picture;
    if (!picture.isNull())
        resize(picture.size());
    emit pictureChanged(m_picture);
}
