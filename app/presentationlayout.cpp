// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/presentationlayout.h"

#include <QWidget>

#include <algorithm>
#include <cmath>

namespace {

// Places six widgets by arithmetic on the view's size. setGeometry() works from the foot upwards:
// the type sizes give the heights of the map's line and the words, the sphere gets the height that
// remains, and the width left beside it decides whether the side pane and the readout show.
// m_parts is indexed by Part, so the constructor's list must keep the order of that enum.
constexpr int margin = 16;

} // namespace

PresentationLayout::PresentationLayout(QWidget *sphere, QWidget *side, QWidget *readout, QWidget *map, QWidget *words,
                                       QWidget *next)
    : m_parts {new QWidgetItem(sphere), new QWidgetItem(side),  new QWidgetItem(readout),
               new QWidgetItem(map),    new QWidgetItem(words), new QWidgetItem(next)}
{
    setContentsMargins(0, 0, 0, 0);
}

PresentationLayout::~PresentationLayout()
{
    // Deletes the layout items only; the widgets belong to their parent.
    qDeleteAll(m_parts);
}

int PresentationLayout::mapType(int height)
{
    // A height of 1080 gives 32.4, rounded up to 33; a height of 600 would give 18 and is raised
    // to 24.
    return std::max(24, int(std::ceil(0.03 * height)));
}

int PresentationLayout::readoutType(int height)
{
    return std::max(14, int(std::ceil(0.025 * height)));
}

QLayoutItem *PresentationLayout::itemAt(int index) const
{
    // Qt walks a layout by counting up until it gets null, so an index past the end must be
    // answered, not read.
    return index >= 0 && index < count() ? m_parts[index] : nullptr;
}

QSize PresentationLayout::sizeHint() const
{
    return {640, 480};
}

void PresentationLayout::setGeometry(const QRect &rect)
{
    QLayout::setGeometry(rect);
    const int mapHeight = 3 * mapType(rect.height());
    // isHidden() tells whether the words themselves were hidden; isVisible() would also be false
    // while the window is not yet shown.
    const bool wordsShown = !m_parts[Words]->widget()->isHidden();
    // (room for the words' two lines, where there are any)
    const int wordsHeight = wordsShown ? 2 * readoutType(rect.height()) * 3 / 2 : 0;
    // At 1920 × 1080 with words, the map takes 99 and the words 81, which leaves 1080 - 99 - 81 -
    // 32 = 868 for the sphere. Beside it 1920 - 868 - 48 = 1004 remain, more than the 578 needed,
    // so the view is wide.
    const int height = std::max(1, rect.height() - mapHeight - wordsHeight - 2 * margin);
    const bool wide = rect.width() - height - 3 * margin >= height / 3 * 2;
    const int size = wide ? height : std::max(1, std::min(height, rect.width() - 2 * margin));
    const int sphereLeft = wide ? margin : (rect.width() - size) / 2;
    const auto place = [&](Part part, QPoint at, QSize size) {
        m_parts[part]->widget()->setGeometry(QRect(rect.topLeft() + at, size));
    };
    place(Sphere, {sphereLeft, margin}, {size, size});
    if (wide) {
        const int room = rect.width() - size - 3 * margin;
        // (room for the readout's four lines under it)
        const int readoutHeight = 5 * readoutType(rect.height()) * 5 / 4;
        // The largest 4:3 rectangle that fits: in the same example 1004 × 700 is free, and the
        // pane becomes 933 × 700.
        const QSize sideSize = QSize(4, 3).scaled(room, std::max(1, height - readoutHeight), Qt::KeepAspectRatio);
        place(Side, {sphereLeft + size + margin, margin}, sideSize);
        place(Readout, {sphereLeft + size + margin, margin + sideSize.height() - 1 + margin},
              {room, height - sideSize.height() - margin});
    }
    m_parts[Side]->widget()->setVisible(wide);
    m_parts[Readout]->widget()->setVisible(wide);
    place(Map, {margin, margin + size + 8}, {rect.width() - 2 * margin, mapHeight});
    if (wordsShown) {
        // The button is at least eight type sizes wide, 216 at a type of 27; the zero leaves its
        // height to the hint.
        const QSize nextSize = m_parts[Next]->widget()->sizeHint().expandedTo(QSize(8 * readoutType(rect.height()), 0));
        const int top = margin + size + 8 + mapHeight;
        place(Words, {margin, top}, {rect.width() - 3 * margin - nextSize.width(), wordsHeight});
        place(Next, {rect.width() - margin - nextSize.width(), top + (wordsHeight - nextSize.height()) / 2}, nextSize);
    }
}
