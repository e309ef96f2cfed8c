// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/errorbox.h"

#include "raster/failure.h"

#include <QMessageBox>

namespace {

// Both entry points go through present(), which hands the text to a replacement presenter if one
// is set and otherwise blocks in a modal box until it is closed. The presenter sits in a
// function-local static, built on first use and shared by every caller.
ErrorBox::Presenter &presenter()
{
    static ErrorBox::Presenter current;
    return current;
}

} // namespace

namespace {

void present(QWidget *parent, QMessageBox::Icon icon, const QString &text)
{
    if (presenter()) {
        presenter()(text);
        return;
    }
    QMessageBox box(icon, QStringLiteral("Velunor"), text, QMessageBox::Ok, parent);
    box.exec();
}

} // namespace

void ErrorBox::show(QWidget *parent, const QString &message)
{
    present(parent, QMessageBox::Critical, shownErrorText(message));
}

void ErrorBox::note(QWidget *parent, const QString &message)
{
    present(parent, QMessageBox::Information, message);
}

void ErrorBox::setPresenter(Presenter replacement)
{
    presenter() = std::move(replacement);
}
