// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFileDialog>

// Qt's own file dialog (not the platform's, so that widgets of the program can sit in it),
// as the program's dialogs use it: closing it closes the list of its name completer too, which
// would otherwise stay on screen when Enter confirms a typed name while the list shows.
class FileDialog : public QFileDialog
{
    Q_OBJECT

public:
    explicit FileDialog(QWidget *parent);

    void done(int result) override;
};
