// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/functioncaption.h"

#include "app/formulatext.h"
#include "app/windowstyle.h"
#include "sphere/view.h"

using namespace WindowStyle;

FunctionCaption::FunctionCaption(const View &view, QWidget *parent)
    : QLabel(parent)
    , m_view(view)
{
    named(this, "functionCaption");
    setFont(verdana(13));
    setAlignment(Qt::AlignCenter);
    setWordWrap(true);
    setTextInteractionFlags(Qt::TextSelectableByMouse);
    setTextColour(this, navy);
    setAccessibleName(tr("Gezeigte Funktion"));
    hide();
    connect(&view, &View::changed, this, &FunctionCaption::follow);
}

void FunctionCaption::follow()
{
    const ViewState &state = m_view.state();
    setVisible(state.showsFunction());
    if (state.showsFunction()) {
        setText(FormulaText::caption(*state.function));
        raise();
    }
}
