// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/filedialog.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QLineEdit>

// Forces Qt's own dialog at construction and, when the dialog ends through done(), hides its line
// edits' completer popups before the base class finishes.
FileDialog::FileDialog(QWidget *parent)
    : QFileDialog(parent)
{
    setOption(QFileDialog::DontUseNativeDialog);
}

void FileDialog::done(int result)
{
    for (const QLineEdit *edit : findChildren<QLineEdit *>())
        if (edit->completer() && edit->completer()->popup())
            edit->completer()->popup()->hide();
    QFileDialog::done(result);
}
