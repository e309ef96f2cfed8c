// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QRadioButton>

// A radio button whose mnemonic checks it before it takes the focus. Qt's focuses it first and
// checks it a moment later, so that a screen reader, reading the newly focused button, speaks
// the choice just made as "not selected". (The arrow keys already check before they focus.)
class RadioChoice : public QRadioButton
{
    Q_OBJECT

public:
    explicit RadioChoice(const QString &text, QWidget *parent = nullptr)
        : QRadioButton(text, parent)
    {}

protected:
    bool event(QEvent *event) override;
};
