// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/controlstrip.h"

#include "app/imageholder.h"
#include "app/numberfield.h"
#include "app/samplelist.h"
#include "app/windowstyle.h"
#include "pictures/samplecatalogue.h"
#include "sphere/view.h"

#include <QLabel>
#include <QCoreApplication>
#include <QPushButton>
#include <QSignalBlocker>

#include <algorithm>

using namespace WindowStyle;

ControlStrip::ControlStrip(View &view, QWidget *parent)
    : Panel(parent, Panel::Align::Bottom, controlStrip)
{
    named(this, "Panel1");
    setGeometry(0, 617, 1066, 113);
    setRaisedBevel(true);

    image1 = named(new ImageHolder(view, this), "image1");
    image1->setGeometry(368, -256, 209, 345);

    Label1 = named(label(this, tr("Beispielbilder"), {88, 16}), "Label1");
    Label1->setFont(verdana(12, true));
    setTextColour(Label1, navy);
    Label1->adjustSize();
    // (a longer title than the German one ends where that one ends, short of the list)
    Label1->move(std::min(88, 192 - 8 - Label1->width()), 16);
    Label2 = named(label(this, tr("waagerechte  Verschiebung"), {584, 22}), "Label2");
    Label3 = named(label(this, tr("senkrechte  Verschiebung"), {598, 54}), "Label3");

    Button1 = named(new QPushButton(tr("Abbildung laden"), this), "Button1");
    Button1->setGeometry(24, 40, 154, 25);

    // The samples' titles in the window's language (the number after the TAB names the picture).
    QStringList samples;
    for (const QString &item : sampleCatalogue())
        samples << QCoreApplication::translate("SampleTitles", item.section(u'\t', 0, 0).toUtf8().constData()) + u'\t'
                + item.section(u'\t', 1);
    Liste = named(new SampleList(this, samples), "Liste");
    Liste->setGeometry(192, 16, 201, 74);
    Liste->setFont(verdana(12));
    QPalette listColours = Liste->palette();
    listColours.setColor(QPalette::Base, controlStrip);
    listColours.setColor(QPalette::Text, Qt::black);
    Liste->setPalette(listColours);
    Liste->trimHeight(74);

    Button2 = named(new QPushButton(tr("Bild projizieren"), this), "Button2");
    Button2->setGeometry(416, 16, 145, 25);

    spinedit1 = named(new NumberField(this, -150, 150, 0), "spinedit1");
    spinedit1->setGeometry(776, 16, 75, 23);
    spinedit2 = named(new NumberField(this, -150, 150, 0), "spinedit2");
    spinedit2->setGeometry(776, 48, 75, 23);
    // A change of a shift field's text goes into the state, which projects again.
    for (NumberField *shift : {spinedit1, spinedit2})
        connect(shift, &QLineEdit::textChanged, this, [this, &view] { view.setShift(spinedit1->value(), spinedit2->value()); });
    // and they show a shift that comes otherwise (a scene opened); what is being typed ("-", an
    // empty field) reads as the shift it gives and stays.
    connect(&view, &View::changed, this, [this, &view] {
        const SphereMotion &motion = view.state().motion;
        for (auto [field, shift] : {std::pair {spinedit1, motion.h}, std::pair {spinedit2, motion.v}}) {
            if (field->value() != shift) {
                const QSignalBlocker quiet(field);
                field->setText(QString::number(shift));
            }
        }
    });
}
