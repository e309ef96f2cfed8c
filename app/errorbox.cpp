// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/errorbox.h"

#include "raster/failure.h"

#include <QMessageBox>

namespace {

ErrorBox::Presenter &presenter()
{
    static ErrorBox::Presenter current;
    return current;
}

} // namespace

void ErrorBox::show(QWidget *parent, const QString &message)
{
    const QString text = shownErrorText(message);
    if (presenter()) {
        presenter()(text);
        return;
    }
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Velunor"), text, QMessageBox::Ok, parent);
    box.exec();
}

void ErrorBox::setPresenter(Presenter replacement)
{
    presenter() = std::move(replacement);
}
