// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/maplabel.h"

#include "app/mathtext.h"
#include "app/windowstyle.h"
#include "sphere/view.h"

using namespace WindowStyle;

MapLabel::MapLabel(const View &view, QWidget *parent)
    : Readout(tr("Möbius-Abbildung"), parent)
    , m_view(view)
{
    // Under the sphere, in the left pane's white below the sphere image (which ends at 568).
    named(this, "mapLabel");
    setGeometry(4, 570, 525, 44);
    setFont(verdana(13));
    setAlignment(Qt::AlignCenter);
    setTextColour(this, navy);
    hide();
    connect(&view, &View::changed, this, &MapLabel::follow);
}

void MapLabel::follow()
{
    if (!m_view.state().sphereHasMoved)
        return;
    // A long map goes on two lines: its words under it, or the fraction broken after its bar.
    const Mobius map = mobiusOf(m_view.state().motion);
    QString text = MathText::described(map);
    const auto tooWide = [this](const QString &line) { return fontMetrics().horizontalAdvance(line) > contentsRect().width(); };
    if (tooWide(text))
        text = tooWide(MathText::formula(map)) ? text.replace(QStringLiteral(")/("), QStringLiteral(")/\n("))
                                               : text.replace(QStringLiteral("   ("), QStringLiteral("\n("));
    setText(text);
    setToolTip(MathText::coefficients(map));
    show();
}
