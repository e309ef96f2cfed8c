// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <functional>

class QWidget;

// How the program shows a failure: a modal message box with the critical icon, one OK
// button, the caption "Velunor" and the failure's message, with a full stop appended when
// its last character sorts after ".". Every handler of the window ends up here when it fails.
namespace ErrorBox {

void show(QWidget *parent, const QString &message);
// A note, not a failure: the same box with the information icon (a scene opened otherwise than
// it was saved says how). Tests receive it as they receive a failure.
void note(QWidget *parent, const QString &message);

// Tests replace the modal box by a function that receives the text it would show; an empty
// function brings the box back.
using Presenter = std::function<void(const QString &shownText)>;
void setPresenter(Presenter presenter);

} // namespace ErrorBox
