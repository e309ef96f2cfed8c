// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/functiondialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>

namespace {

constexpr int sliderSteps = 100;

} // namespace

FunctionDialog::FunctionDialog(View &view, QWidget *parent)
    : QDialog(parent)
    , m_view(view)
    , m_formula(new QComboBox(this))
    , m_mode(new QComboBox(this))
    , m_colourBlind(new QCheckBox(tr("Farben für &Farbenblinde"), this))
    , m_parameter(new QSlider(Qt::Horizontal, this))
    , m_play(new QPushButton(tr("t &abspielen"), this))
    , m_fault(new QLabel(this))
{
    setObjectName(QStringLiteral("functionDialog"));
    setWindowTitle(tr("Funktion f(z)"));
    m_formula->setObjectName(QStringLiteral("formula"));
    m_formula->setEditable(true);
    m_formula->addItems({QStringLiteral("z"), QStringLiteral("z^2"), QStringLiteral("1/z"), QStringLiteral("z + 1/z"),
                         QStringLiteral("exp(z)"), QStringLiteral("sqrt(z)"), QStringLiteral("(z^2 − 1)/(z^2 + 1)"),
                         QStringLiteral("z^3 − 1"), QStringLiteral("sin(z)")});
    m_formula->setInsertPolicy(QComboBox::NoInsert);
    m_formula->setMinimumWidth(320);
    m_formula->setToolTip(tr("Eine Funktion von z, etwa 2z, 3(z+1), z^2, exp(z), sqrt(z), sin(z); "
                             "mit i, e, pi und dem Parameter t"));
    m_mode->setObjectName(QStringLiteral("mode"));
    m_mode->addItems({tr("Bild zurückholen"), tr("Phasenporträt"), tr("Phasenporträt mit Höhenlinien")});
    m_colourBlind->setObjectName(QStringLiteral("colourBlind"));
    m_parameter->setObjectName(QStringLiteral("parameter"));
    m_parameter->setRange(0, sliderSteps);
    m_play->setObjectName(QStringLiteral("playParameter"));
    m_play->setAutoDefault(false); // (Enter in the formula field plays nothing)
    m_fault->setObjectName(QStringLiteral("fault"));
    QPalette red = m_fault->palette();
    red.setColor(QPalette::WindowText, QColor(0xB0, 0, 0));
    m_fault->setPalette(red);

    auto *form = new QFormLayout(this);
    form->addRow(tr("f(&z) ="), m_formula);
    form->addRow(QString(), m_fault);
    form->addRow(tr("&Darstellung:"), m_mode);
    form->addRow(QString(), m_colourBlind);
    form->addRow(tr("&Parameter t:"), m_parameter);
    form->addRow(QString(), m_play);

    connect(m_formula, &QComboBox::currentTextChanged, this, &FunctionDialog::apply);
    connect(m_mode, &QComboBox::currentIndexChanged, this, &FunctionDialog::apply);
    connect(m_colourBlind, &QCheckBox::toggled, this, &FunctionDialog::apply);
    connect(m_parameter, &QSlider::valueChanged, this, &FunctionDialog::apply);
    // t from 0 to 1 in two seconds, a step of the slider each frame.
    m_playing.setInterval(20);
    connect(&m_playing, &QTimer::timeout, this, [this] {
        if (m_parameter->value() >= sliderSteps)
            m_playing.stop();
        else
            m_parameter->setValue(m_parameter->value() + 1);
    });
    connect(m_play, &QPushButton::clicked, this, [this] {
        m_parameter->setValue(0);
        m_playing.start();
    });
}

QString FunctionDialog::faultText(const Formula::Fault &fault)
{
    using Kind = Formula::Fault::Kind;
    switch (fault.kind) {
    case Kind::Empty:
        return tr("Die Formel ist leer");
    case Kind::TooLong:
        return tr("Die Formel ist länger als %1 Zeichen").arg(Formula::maxLength);
    case Kind::TooDeep:
        return tr("Zu tief geschachtelt an Stelle %1").arg(fault.position);
    case Kind::UnknownName:
        return tr("Unbekannter Name ‚%1‘ an Stelle %2").arg(fault.name).arg(fault.position);
    case Kind::NumberExpected:
        return tr("Zahl erwartet an Stelle %1").arg(fault.position);
    case Kind::ParenthesisMissing:
        return tr("Klammer fehlt an Stelle %1").arg(fault.position);
    case Kind::Unexpected:
        return tr("‚%1‘ unerwartet an Stelle %2").arg(fault.name).arg(fault.position);
    }
    return {};
}

void FunctionDialog::apply()
{
    auto compiled = Formula::compiled(m_formula->currentText());
    if (const auto *fault = std::get_if<Formula::Fault>(&compiled)) {
        m_fault->setText(faultText(*fault));
        m_formula->setAccessibleDescription(m_fault->text());
        return; // the views keep the last valid formula
    }
    m_fault->clear();
    m_formula->setAccessibleDescription({});
    m_view.setFunction(ViewState::TypedFunction {m_formula->currentText(), std::get<Formula>(std::move(compiled)),
                                                 FunctionMode(m_mode->currentIndex()),
                                                 m_colourBlind->isChecked() ? PhasePalette::ColourBlindSafe : PhasePalette::Hues,
                                                 double(m_parameter->value()) / sliderSteps});
}
