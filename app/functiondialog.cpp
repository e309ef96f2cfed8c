// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/functiondialog.h"

#include "app/announcer.h"
#include "app/formulatext.h"
#include "app/guard.h"
#include "app/mathtext.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>

namespace {

// Couples the fields to the view's typed function in both directions. Changes to the formula,
// mode, colours, repetition and slider lead to apply(), which compiles the text, shows the reading
// or the fault, and passes a function to the view only if the text compiles. showFunction() goes
// the other way and fills the fields with their signals blocked, so that loading does not apply
// anything. Playing merely moves the slider by a timer, so its steps take the same path as a hand
// on the slider. One slider step is 0.01 of t.
constexpr int sliderSteps = 100;
// How long typing pauses before a formula is taken: longer than between the keys of a quick
// typist, short enough to feel at once.
constexpr int typingPause = 150;

} // namespace

// The fields are filled before their signals are connected: adding the first items to a combo box
// already changes its index, which would run apply() on a half-built dialog.
FunctionDialog::FunctionDialog(View &view, const Guard &guarded, QWidget *parent)
    : QDialog(parent)
    , m_view(view)
    , m_formula(new QComboBox(this))
    , m_mode(new QComboBox(this))
    , m_colourBlind(new QCheckBox(tr("Farben für &Farbenblinde"), this))
    , m_pictureRepeat(new QComboBox(this))
    , m_parameter(new QSlider(Qt::Horizontal, this))
    , m_parameterValue(new QLabel(this))
    , m_play(new QPushButton(this))
    , m_repeat(new QCheckBox(tr("&Wiederholen: hin und zurück bis „Anhalten“"), this))
    , m_fault(new QLabel(this))
    , m_readBack(new QLabel(this))
{
    setObjectName(QStringLiteral("functionDialog"));
    setWindowTitle(tr("Funktion f(z)"));
    m_announcer = new Announcer(this);
    m_formula->setObjectName(QStringLiteral("formula"));
    m_formula->setEditable(true);
    m_formula->addItems({QStringLiteral("z"), QStringLiteral("z^2"), QStringLiteral("1/z"), QStringLiteral("z + 1/z"),
                         QStringLiteral("exp(z)"), QStringLiteral("sqrt(z)"), QStringLiteral("(z^2 − 1)/(z^2 + 1)"),
                         QStringLiteral("z^3 − 1"), QStringLiteral("sin(z)")});
    // Enter in the field must not add the typed formula to the list of examples.
    m_formula->setInsertPolicy(QComboBox::NoInsert);
    m_formula->setMinimumWidth(320);
    m_formula->setToolTip(tr("Eine Funktion von z, etwa 2z, 3(z+1), z^2, exp(z), sqrt(z), sin(z); "
                             "mit i, e, pi und dem Parameter t"));
    m_mode->setObjectName(QStringLiteral("mode"));
    m_mode->addItems({tr("Bild zurückholen"), tr("Phasenporträt"), tr("Phasenporträt mit Höhenlinien")});
    m_colourBlind->setObjectName(QStringLiteral("colourBlind"));
    m_pictureRepeat->setObjectName(QStringLiteral("pictureRepeat"));
    m_pictureRepeat->addItems({tr("einmal"), tr("wiederholt"), tr("gespiegelt")});
    m_pictureRepeat->setToolTip(tr("Beim Zurückholen: das Bild nur einmal (grau außerhalb), wiederholt wie Kacheln oder an "
                                   "seinen Rändern gespiegelt, so dass es die ganze Ebene ohne Naht bedeckt"));
    m_parameter->setObjectName(QStringLiteral("parameter"));
    m_parameter->setRange(0, sliderSteps);
    m_parameterValue->setObjectName(QStringLiteral("parameterValue"));
    // Room for the longest usual text is reserved, so the slider does not change its width while t
    // runs.
    m_parameterValue->setMinimumWidth(m_parameterValue->fontMetrics().horizontalAdvance(QStringLiteral("t = 0,00")) + 8);
    m_play->setObjectName(QStringLiteral("playParameter"));
    m_play->setAutoDefault(false); // (Enter in the formula field plays nothing)
    m_repeat->setObjectName(QStringLiteral("repeatParameter"));
    m_fault->setObjectName(QStringLiteral("fault"));
    QPalette red = m_fault->palette();
    red.setColor(QPalette::WindowText, QColor(0xB0, 0, 0));
    m_fault->setPalette(red);
    m_readBack->setObjectName(QStringLiteral("readBack"));
    m_readBack->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_readBack->setWordWrap(true); // (a long formula takes lines, not the dialog's width)

    auto *form = new QFormLayout(this);
    form->addRow(tr("f(&z) ="), m_formula);
    form->addRow(QString(), m_readBack);
    form->addRow(QString(), m_fault);
    form->addRow(tr("&Darstellung:"), m_mode);
    form->addRow(QString(), m_colourBlind);
    form->addRow(tr("&Bild:"), m_pictureRepeat);
    auto *parameterRow = new QHBoxLayout;
    parameterRow->addWidget(m_parameter, 1);
    parameterRow->addWidget(m_parameterValue);
    auto *parameterLabel = new QLabel(tr("&Parameter t:"), this);
    parameterLabel->setBuddy(m_parameter); // (a row of a layout gets a label without one)
    form->addRow(parameterLabel, parameterRow);
    auto *playRow = new QHBoxLayout;
    playRow->addWidget(m_play);
    playRow->addWidget(m_repeat, 1);
    form->addRow(QString(), playRow);

    // A formula is taken once the typing pauses for a moment; a choice from the examples at once.
    m_typing.setSingleShot(true);
    m_typing.setInterval(typingPause);
    connect(&m_typing, &QTimer::timeout, this, &FunctionDialog::apply);
    // Each change restarts the timer. With keys 100 ms apart it never runs out between them, and
    // the formula is compiled once, 150 ms after the last key.
    connect(m_formula, &QComboBox::editTextChanged, &m_typing, qOverload<>(&QTimer::start));
    // Choosing an example also changes the text and so starts the timer; apply() stops it first,
    // so the choice is not taken a second time.
    connect(m_formula, &QComboBox::activated, this, &FunctionDialog::apply);
    connect(m_mode, &QComboBox::currentIndexChanged, this, &FunctionDialog::apply);
    connect(m_colourBlind, &QCheckBox::toggled, this, &FunctionDialog::apply);
    connect(m_pictureRepeat, &QComboBox::currentIndexChanged, this, &FunctionDialog::apply);
    connect(m_parameter, &QSlider::valueChanged, this, &FunctionDialog::apply);
    // t from 0 to 1 in two seconds, a step of the slider each frame.
    m_playing.setInterval(20);
    connect(&m_playing, &QTimer::timeout, this, [this, &guarded] { guarded([this] { stepParameter(); }); });
    // A step that fails ends the playing; otherwise the timer would run into the same failure 50
    // times a second.
    connect(&guarded, &Guard::failed, this, &FunctionDialog::stopPlaying);
    connect(m_play, &QPushButton::clicked, this, &FunctionDialog::playOrStop);
    showPlaying();
    m_parameterValue->setText(QStringLiteral("t = %1").arg(MathText::fixed(0, 2)));
}

FunctionDialog::~FunctionDialog()
{
    // A combo box that goes says its choice went (currentIndexChanged), after this dialog has
    // ceased to be one: its fields say nothing to it from here on.
    for (QObject *field : children())
        field->disconnect(this);
}

void FunctionDialog::playOrStop()
{
    if (m_playing.isActive()) {
        m_playing.stop();
    } else {
        m_direction = 1;
        // Playing starts from 0 wherever the slider stood. If it moves, its signal already applies
        // t = 0 before the first tick.
        m_parameter->setValue(0);
        m_playing.start();
    }
    showPlaying();
}

void FunctionDialog::stopPlaying()
{
    m_playing.stop();
    showPlaying();
}

void FunctionDialog::showPlaying()
{
    m_play->setText(m_playing.isActive() ? tr("A&nhalten") : tr("t &abspielen"));
}

// At 100 going up, the next value 101 is out of range. Without repetition the playing stops there
// and t stays 1; with it the direction turns and the slider goes to 99. At 0 going down it turns
// in the same way and goes to 1.
void FunctionDialog::stepParameter()
{
    const int next = m_parameter->value() + m_direction;
    if (next < 0 || next > sliderSteps) {
        if (!m_repeat->isChecked()) {
            m_playing.stop();
            showPlaying();
            return;
        }
        m_direction = -m_direction;
    }
    // Computed again rather than taken from next, because the direction may just have turned.
    m_parameter->setValue(m_parameter->value() + m_direction);
}

// apply() runs at each step while t plays, with the same reading each time. Comparing with the
// last text keeps a screen reader from repeating it.
void FunctionDialog::announceOnce(const QString &text)
{
    if (text != m_announced)
        m_announcer->announce(text);
    m_announced = text;
}

void FunctionDialog::showFunction()
{
    stopPlaying();
    const std::optional<ViewState::TypedFunction> &function = m_view.state().function;
    // A pause still running from earlier typing would otherwise call apply() after the fields have
    // been filled.
    m_typing.stop();
    // The blockers last until the end of the method. As the slider's signal is blocked too, the
    // label for t has to be set by hand below.
    const QSignalBlocker quietFormula(m_formula), quietMode(m_mode), quietPalette(m_colourBlind), quietT(m_parameter),
        quietRepeat(m_pictureRepeat);
    m_formula->setEditText(function ? function->text : QStringLiteral("z"));
    // The item's index is the mode's number, here and in apply(), so the order of the items must
    // match the enumerators. The same holds for the picture's repetition.
    m_mode->setCurrentIndex(function ? int(function->mode) : 0);
    m_colourBlind->setChecked(function && function->palette == PhasePalette::ColourBlindSafe);
    m_pictureRepeat->setCurrentIndex(function ? int(function->repeat) : 0);
    const double t = function ? function->t : 0;
    // Rounded, not cut off: 0.29 * 100 gives 28.999… as a double, which would otherwise become 28.
    // The slider is limited to 0 to 1, while the label shows t as it is.
    m_parameter->setValue(int(std::lround(std::clamp(t, 0.0, 1.0) * sliderSteps)));
    m_parameterValue->setText(QStringLiteral("t = %1").arg(MathText::fixed(t, 2)));
    m_fault->clear();
    m_readBack->clear();
}

void FunctionDialog::apply()
{
    m_typing.stop();
    const double t = double(m_parameter->value()) / sliderSteps;
    m_parameterValue->setText(QStringLiteral("t = %1").arg(MathText::fixed(t, 2)));
    // Holds either a formula or a fault. It is not const, so that the formula can be moved into
    // the view at the end, after its maths form has been read.
    auto compiled = Formula::compiled(m_formula->currentText());
    if (const auto *fault = std::get_if<Formula::Fault>(&compiled)) {
        m_fault->setText(FormulaText::fault(*fault));
        m_readBack->clear();
        // A screen reader gets the fault, or below the reading, as the description of the field
        // where the formula is typed.
        m_formula->setAccessibleDescription(m_fault->text());
        announceOnce(m_fault->text());
        return; // the views keep the last valid formula
    }
    m_fault->clear();
    m_readBack->setText(tr("gelesen als f(z) = %1").arg(FormulaText::mathsForm(std::get<Formula>(compiled))));
    m_formula->setAccessibleDescription(m_readBack->text());
    announceOnce(m_readBack->text());
    // The function is replaced as a whole with the current value of each field, so a change of one
    // field carries the others along unchanged.
    m_view.setFunction(ViewState::TypedFunction {m_formula->currentText(), std::get<Formula>(std::move(compiled)),
                                                 FunctionMode(m_mode->currentIndex()),
                                                 m_colourBlind->isChecked() ? PhasePalette::ColourBlindSafe : PhasePalette::Hues,
                                                 t, PictureRepeat(m_pictureRepeat->currentIndex())});
}
