// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/imageholder.h"

#include "sphere/view.h"

// Keeps nothing but the view's reference: setPicture writes into the view, picture() reads from
// it, and the size follows by View::changed, whoever set the picture.
ImageHolder::ImageHolder(View &view, QWidget *parent)
    : QWidget(parent)
    , m_view(view)
{
    hide();
    connect(&view, &View::changed, this, [this](View::Changes what) {
        if (what & View::Change::Picture && !picture().isNull())
            resize(picture().size());
    });
}

const QImage &ImageHolder::picture() const
{
    return m_view.state().picture;
}

void ImageHolder::setPicture(const QImage &picture)
{
    m_view.setPicture(picture);
}
