// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QListWidget>

// The list of sample pictures. Each item's text is the title, a TAB and the picture's number;
// only the title shows. The list is sorted, its rows are as high as its font, and its height
// is trimmed to whole rows.
//
// entryChosen() is emitted once for each move of the selection onto an entry by the user,
// with the mouse or the keyboard, and also when the user clicks the entry that is already
// selected; never when the selection is set in code.
class SampleList : public QListWidget
{
    Q_OBJECT

public:
    SampleList(QWidget *parent, const QStringList &items);

    // Sets the height to the largest number of whole rows that fit into height.
    void trimHeight(int height);
    int rowHeight() const;
    // Selects a row without emitting entryChosen().
    void selectRow(int row);
    // Selects the sample of a resource name ("puz74") so, and gives its title (none: no such).
    QString selectSample(const QString &resourceName);

signals:
    void entryChosen();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
};
