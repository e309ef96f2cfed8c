// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/functioncaption.h"

#include "app/formulatext.h"
#include "app/panel.h"
#include "app/windowstyle.h"
#include "sphere/view.h"

#include <QPushButton>

using namespace WindowStyle;

// Keeps a caption and an off button over the pane in step with the view's state. The button only
// clears the function in the view; the view's change signal then leads to follow(), which hides
// both.
FunctionCaption::FunctionCaption(View &view, ::Panel *pane)
    : Readout(tr("Gezeigte Funktion"), pane)
    , offButton(named(new QPushButton(tr("Funk&tion aus"), pane), "functionOffButton"))
    , m_view(view)
{
    named(this, "functionCaption");
    const auto place = [this, pane] {
        constexpr int buttonWidth = 110;
        // For a pane 480 wide the row runs from x = 16 to 463. The button takes 354 to 463 and the
        // caption ends at 345, which leaves a gap of 8 pixels.
        const QRect row(16, 44, pane->width() - 32, 40);
        setGeometry(row.adjusted(0, 0, -buttonWidth - 8, 0));
        offButton->setGeometry(row.right() - buttonWidth + 1, row.center().y() - 12, buttonWidth, 25);
    };
    place();
    connect(pane, &::Panel::resized, this, place);
    offButton->setToolTip(tr("Die Funktion nicht mehr zeigen: die Kugel und die Ebene zeigen wieder das Bild"));
    offButton->setAccessibleDescription(offButton->toolTip());
    setFont(verdana(13));
    setAlignment(Qt::AlignCenter);
    setWordWrap(true);
    setTextColour(this, navy);
    hide();
    offButton->hide();
    connect(offButton, &QPushButton::clicked, &view, [&view] { view.setFunction(std::nullopt); });
    connect(&view, &View::changed, this, &FunctionCaption::follow);
}

void FunctionCaption::follow()
{
    const ViewState &state = m_view.state();
    setVisible(state.showsFunction());
    offButton->setVisible(state.showsFunction());
    // The function is read only under this check, since the optional is empty otherwise.
    if (state.showsFunction()) {
        setText(FormulaText::caption(*state.function));
        raise();
        offButton->raise();
    }
}
