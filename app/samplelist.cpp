// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/samplelist.h"

#include "pictures/samplecatalogue.h"

#include <QMouseEvent>
#include <QStyledItemDelegate>

namespace {

// Shows an item's text up to its TAB: the number after it is for the program, not the user.
class TitleDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // Cuts only what is drawn. The item keeps its whole text, which selectSample() needs to find
    // the resource name.
    QString displayText(const QVariant &value, const QLocale &) const override
    {
        return value.toString().section(QLatin1Char('\t'), 0, 0);
    }

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // Exactly one line of type, without the style's padding, to match rowHeight(), by which
        // trimHeight() counts the rows.
        return {QStyledItemDelegate::sizeHint(option, index).width(), option.fontMetrics.height()};
    }
};

} // namespace

SampleList::SampleList(QWidget *parent, const QStringList &items)
    : QListWidget(parent)
{
    setItemDelegate(new TitleDelegate(this));
    setUniformItemSizes(true);
    // Switched on before the items are added, so row numbers follow the sorted order, not that of
    // the given list.
    setSortingEnabled(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    addItems(items);
    // A screen reader hears an entry's title, as it is shown, not the catalogue's number.
    for (int row = 0; row < count(); ++row)
        item(row)->setData(Qt::AccessibleTextRole, item(row)->text().section(QLatin1Char('\t'), 0, 0));
}

int SampleList::rowHeight() const
{
    return fontMetrics().height();
}

void SampleList::trimHeight(int height)
{
    const int frame = 2 * frameWidth();
    // The integer division drops a partly visible row: with a height of 100, a frame of 2 and rows
    // of 16, 98 / 16 gives 6 rows, and the list becomes 98 high.
    setFixedHeight((height - frame) / rowHeight() * rowHeight() + frame);
}

void SampleList::selectRow(int row)
{
    // Keeps a selection made by the program from reaching the list's listeners as if the user had
    // made it.
    const QSignalBlocker quiet(this);
    setCurrentRow(row);
}

QString SampleList::selectSample(const QString &resourceName)
{
    for (int row = 0; row < count(); ++row) {
        const QString text = item(row)->text();
        // Case does not matter, and the first match in sorted order wins.
        if (sampleResourceName(text).compare(resourceName, Qt::CaseInsensitive) == 0) {
            selectRow(row);
            return text.section(QLatin1Char('\t'), 0, 0);
        }
    }
    // Without a match the selection stays as it was, and the empty title tells the caller.
    return {};
}

void SampleList::keyPressEvent(QKeyEvent *event)
{
    const int before = currentRow();
    QListWidget::keyPressEvent(event);
    // A key that moves nothing, such as Up in the first row, chooses nothing.
    if (currentRow() != before && currentRow() >= 0)
        emit entryChosen();
}

void SampleList::mousePressEvent(QMouseEvent *event)
{
    QListWidget::mousePressEvent(event);
    // A click on the entry that is already current chooses it again. Empty space has an invalid
    // index, which equals the current one when nothing is selected, hence the check for validity.
    if (event->button() == Qt::LeftButton && indexAt(event->position().toPoint()) == currentIndex()
        && currentIndex().isValid())
        emit entryChosen();
}

void SampleList::mouseMoveEvent(QMouseEvent *event)
{
    const int before = currentRow();
    QListWidget::mouseMoveEvent(event);
    // Dragging can move the current row; each move to another row counts as a choice, while moving
    // within a row does not.
    if (currentRow() != before && currentRow() >= 0)
        emit entryChosen();
}
