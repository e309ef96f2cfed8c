// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/mobiusdialog.h"

#include "app/announcer.h"
#include "app/formulatext.h"
#include "app/mathtext.h"
#include "app/radiochoice.h"
#include "sphere/typedvalues.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QPushButton>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <functional>

namespace {

// Builds the dialog in which a Möbius map is typed as four coefficients, as three points with
// their images, or as a formula in z, and turns the chosen entry into a map. The constructor lays
// out all three ways and enables only the fields of the one selected. OK runs confirm(), which
// clears old faults, reads the selected way and either stores the map in m_map or marks the faulty
// fields and keeps the dialog open. typed() and showTyped() carry the raw texts out and back in
// one fixed order, and execute() runs the whole exchange.
QGridLayout *grid(QVBoxLayout *page)
{
    // Columns 0 and 2 take the labels, 1 and 3 the fields and the faults under them; the minimum
    // widths apply to the field columns alone.
    auto *fields = new QGridLayout;
    fields->setColumnMinimumWidth(1, 140);
    fields->setColumnMinimumWidth(3, 140);
    page->addLayout(fields);
    return fields;
}

} // namespace

MobiusDialog::MobiusDialog(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("mobiusDialog"));
    setWindowTitle(tr("Möbius-Abbildung"));
    m_announcer = new Announcer(this);
    auto *page = new QVBoxLayout(this);
    page->addWidget(new QLabel(tr("Eine Möbius-Abbildung w = (az + b)/(cz + d), ad − bc ≠ 0, "
                                  "und die Bewegung der Kugel, die sie bewirkt.\n"
                                  "Zahlen wie 2, −i, 0,5 − 2i, e^(iπ/3) oder sqrt(3)/2; ∞ auch als inf."),
                               this));

    m_byCoefficients = new RadioChoice(tr("durch die &Koeffizienten"), this);
    m_byCoefficients->setChecked(true);
    page->addWidget(m_byCoefficients);
    QGridLayout *coefficients = grid(page);
    const QString names[] = {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d")};
    const QString identity[] = {QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("1")};
    for (int k = 0; k < 4; ++k) {
        // addField() has to come before the m_faults lookup below, as it is what enters the
        // field's fault label there.
        m_coefficients[std::size_t(k)] = addField(names[k], identity[k]);
        // Two coefficients to a pair of rows, the field row and the fault row under it. For k = 3
        // (d) the label goes to row 2, column 2, the field to row 2, column 3, and its fault to
        // row 3, column 3.
        coefficients->addWidget(new QLabel(names[k] + QStringLiteral(" ="), this), k / 2 * 2, k % 2 * 2);
        coefficients->addWidget(m_coefficients[std::size_t(k)], k / 2 * 2, k % 2 * 2 + 1);
        coefficients->addWidget(m_faults[m_coefficients[std::size_t(k)]], k / 2 * 2 + 1, k % 2 * 2 + 1);
    }

    m_byPoints = new RadioChoice(tr("durch drei &Punkte und ihre Bilder"), this);
    page->addWidget(m_byPoints);
    QGridLayout *points = grid(page);
    // The same starting texts serve points and images, so the dialog opens with 0, 1 and ∞ each
    // going to itself, the identity, as the coefficients do.
    const QString starts[] = {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("∞")};
    for (int k = 0; k < 3; ++k) {
        // U+2081 is the subscript one, so k = 0, 1, 2 give ₁, ₂, ₃.
        const QString index = QString(QChar(0x2081 + k));
        m_points[std::size_t(k)] = addField(QStringLiteral("z") + index, starts[k]);
        m_images[std::size_t(k)] = addField(QStringLiteral("w") + index, starts[k]);
        points->addWidget(new QLabel(QStringLiteral("z%1 =").arg(index), this), 2 * k, 0);
        points->addWidget(m_points[std::size_t(k)], 2 * k, 1);
        points->addWidget(new QLabel(QStringLiteral("↦  w%1 =").arg(index), this), 2 * k, 2);
        points->addWidget(m_images[std::size_t(k)], 2 * k, 3);
        points->addWidget(m_faults[m_points[std::size_t(k)]], 2 * k + 1, 1);
        points->addWidget(m_faults[m_images[std::size_t(k)]], 2 * k + 1, 3);
    }
    m_choosePoints = new QPushButton(tr("Punkte wählen"), this);
    m_choosePoints->setObjectName(QStringLiteral("choosePoints"));
    m_choosePoints->setToolTip(tr("z₁, z₂, z₃ auf der Kugel oder im Originalbild anklicken, dann w₁, w₂, w₃ in der Ebene"));
    m_choosePoints->setAccessibleDescription(m_choosePoints->toolTip());
    // The three pairs fill rows 0 to 5, a field row and a fault row each, so row 6 is the first
    // free one.
    points->addWidget(m_choosePoints, 6, 1, 1, 3, Qt::AlignLeft);
    connect(m_choosePoints, &QPushButton::clicked, this, [this] {
        // The dialog closes as rejected, so execute() returns false just as on Cancel;
        // m_pointsAsked is what tells the two apart.
        m_pointsAsked = true;
        choose(Way::ThreePoints);
        reject();
    });

    m_byFormula = new RadioChoice(tr("als &Formel in z"), this);
    page->addWidget(m_byFormula);
    auto *formulaRow = grid(page);
    m_formula = addField(QStringLiteral("formula"), QStringLiteral("(z − i)/(z + i)"));
    m_formula->setAccessibleName(tr("Formel der Abbildung"));
    m_readBack = new QLabel(this);
    m_readBack->setObjectName(QStringLiteral("mapReadBack"));
    formulaRow->addWidget(new QLabel(QStringLiteral("w ="), this), 0, 0);
    formulaRow->addWidget(m_formula, 0, 1, 1, 3);
    formulaRow->addWidget(m_readBack, 1, 1, 1, 3);
    formulaRow->addWidget(m_faults[m_formula], 2, 1, 1, 3);
    connect(m_formula, &QLineEdit::textChanged, this, [this](const QString &text) {
        // This reading is only for display while typing. On OK the text is read afresh by
        // mapOfFormula(), which asks for a Möbius map and shows the faults.
        auto compiled = Formula::compiled(text);
        const auto *formula = std::get_if<Formula>(&compiled);
        m_readBack->setText(formula ? tr("gelesen als w = %1").arg(FormulaText::mathsForm(*formula)) : QString());
    });
    // The starting text was set before the connection above was made, so the signal is sent once
    // by hand to fill the line that reads the formula back.
    emit m_formula->textChanged(m_formula->text());

    m_stepwise = new QCheckBox(tr("&Schrittweise: jeder Schritt der Bewegung auf „Weiter“"), this);
    m_stepwise->setObjectName(QStringLiteral("stepwise"));
    page->addWidget(m_stepwise);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    page->addWidget(buttons);
    // accept() is reached only with a map in m_map; after a fault the dialog stays open with the
    // texts as typed.
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        if (confirm())
            accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    const auto enableFields = [this] {
        for (QLineEdit *field : m_coefficients)
            field->setEnabled(m_byCoefficients->isChecked());
        for (QLineEdit *field : m_points)
            field->setEnabled(m_byPoints->isChecked());
        for (QLineEdit *field : m_images)
            field->setEnabled(m_byPoints->isChecked());
        m_formula->setEnabled(m_byFormula->isChecked());
    };
    for (QRadioButton *way : {m_byCoefficients, m_byPoints, m_byFormula})
        connect(way, &QRadioButton::toggled, this, enableFields);
    // The first choice was checked before these connections existed, so the fields of the other
    // two ways have to be disabled here once.
    enableFields();
}

// Makes a field and its hidden fault label, both owned by the dialog, and links them in m_faults.
// The caller places both in a layout.
QLineEdit *MobiusDialog::addField(const QString &name, const QString &text)
{
    auto *field = new QLineEdit(text, this);
    field->setObjectName(name);
    field->setAccessibleName(name);
    auto *fault = new QLabel(this);
    QPalette red = fault->palette();
    red.setColor(QPalette::WindowText, QColor(0xB0, 0, 0));
    fault->setPalette(red);
    fault->hide();
    m_faults[field] = fault;
    // textEdited comes from the user's typing and not from setText(), so a fault goes at the first
    // keystroke, while texts set by showTyped() or showChosenPoints() leave it until the next
    // confirm().
    connect(field, &QLineEdit::textEdited, this, [field, fault] {
        fault->hide();
        field->setToolTip({});
    });
    return field;
}

void MobiusDialog::showFault(QLineEdit *field, const QString &fault)
{
    m_faults[field]->setText(fault);
    m_faults[field]->show();
    // The field's tooltip, which is its description to a screen reader too: set so, no
    // description change is sent, which Orca 43 cannot read from Qt 6.4 (it is spoken through
    // the announcer instead).
    field->setToolTip(fault);
    // Only the first fault since confirm() reset the pointer is kept, so the order in which the
    // fields are read decides where the focus goes.
    if (!m_firstFault)
        m_firstFault = field;
}

QString MobiusDialog::faultAt(const QLineEdit *field) const
{
    const QLabel *fault = m_faults.value(field);
    // isHidden() asks whether the label itself was hidden, so the fault is found even while the
    // dialog is not on screen, where isVisible() would be false.
    return fault && !fault->isHidden() ? fault->text() : QString();
}

void MobiusDialog::choose(Way way)
{
    (way == Way::ThreePoints ? m_byPoints : way == Way::Formula ? m_byFormula : m_byCoefficients)->setChecked(true);
}

// The texts of all three ways are kept, not just the chosen one's: a to d at 0 to 3, the points at
// 4 to 6, the images at 7 to 9, the formula at 10. showTyped() relies on this order.
ViewState::TypedMap MobiusDialog::typed() const
{
    ViewState::TypedMap typed;
    typed.way = m_byPoints->isChecked() ? Way::ThreePoints : m_byFormula->isChecked() ? Way::Formula : Way::Coefficients;
    for (const QLineEdit *field : m_coefficients)
        typed.fields << field->text();
    for (const auto *fields : {&m_points, &m_images}) {
        for (const QLineEdit *field : *fields)
            typed.fields << field->text();
    }
    typed.fields << m_formula->text();
    return typed;
}

void MobiusDialog::showTyped(const ViewState::TypedMap &typed)
{
    choose(typed.way);
    QList<QLineEdit *> fields(m_coefficients.begin(), m_coefficients.end());
    fields << QList<QLineEdit *>(m_points.begin(), m_points.end()) << QList<QLineEdit *>(m_images.begin(), m_images.end())
           << m_formula;
    // The shorter list sets the end: with fewer than eleven texts the remaining fields keep what
    // they hold.
    for (qsizetype k = 0; k < fields.size() && k < typed.fields.size(); ++k)
        fields[k]->setText(typed.fields[k]);
}

bool MobiusDialog::stepwise() const
{
    return m_stepwise->isChecked();
}

bool MobiusDialog::confirm()
{
    // Every way's faults are cleared, since one may remain from a way that is no longer chosen.
    for (auto fault = m_faults.cbegin(); fault != m_faults.cend(); ++fault) {
        fault.value()->hide();
        const_cast<QLineEdit *>(fault.key())->setToolTip({}); // (a field of this dialog)
    }
    m_firstFault = nullptr;
    const std::optional<Mobius> map = m_byPoints->isChecked() ? mapOfPoints()
                                      : m_byFormula->isChecked() ? mapOfFormula()
                                                                 : mapOfCoefficients();
    if (!map) {
        // The focus on the first faulty field, and its fault spoken (the field keeps it as its
        // tooltip and description).
        if (m_firstFault) {
            m_firstFault->setFocus();
            m_firstFault->selectAll();
            m_announcer->announce(tr("%1: %2").arg(m_firstFault->accessibleName(), faultAt(m_firstFault)));
        }
        return false;
    }
    // Written only on success, so a failed attempt leaves the earlier map in place.
    m_map = *map;
    return true;
}

namespace {

// Each field's number, or its fault shown at it.
struct FieldReader
{
    std::function<void(QLineEdit *, const QString &)> showFault;
    bool infinityAllowed = false;
    // Once false it stays false, so a caller can read all its fields, have each fault shown, and
    // only then give up.
    bool read = true;

    PlanePoint operator()(QLineEdit *field)
    {
        const auto number = typedNumber(field->text(), infinityAllowed);
        if (const auto *problem = std::get_if<TypedValueProblem>(&number)) {
            showFault(field, FormulaText::problem(*problem));
            read = false;
            // Only fills the place of a number; the callers test read before they use any value.
            return 0;
        }
        return std::get<PlanePoint>(number);
    }
};

} // namespace

std::optional<Mobius> MobiusDialog::mapOfCoefficients()
{
    FieldReader numberIn {[this](QLineEdit *field, const QString &fault) { showFault(field, fault); }};
    std::array<PlanePoint, 4> c;
    for (std::size_t k = 0; k < 4; ++k)
        c[k] = numberIn(m_coefficients[k]);
    if (!numberIn.read)
        return std::nullopt;
    // With 1, 2, 2, 4 the determinant is 1·4 − 2·2 = 0 and there is no map. The fault concerns all
    // four numbers but is shown at d, the last field.
    const std::optional<Mobius> map = mobiusOf(c[0], c[1], c[2], c[3]);
    if (!map)
        showFault(m_coefficients[3], tr("ad − bc = 0: keine Möbius-Abbildung"));
    return map;
}

std::optional<Mobius> MobiusDialog::mapOfPoints()
{
    // The second value allows ∞, which is a proper point or image here but is refused as a
    // coefficient.
    FieldReader numberIn {[this](QLineEdit *field, const QString &fault) { showFault(field, fault); }, true};
    std::array<PlanePoint, 3> z, w;
    for (std::size_t k = 0; k < 3; ++k) {
        z[k] = numberIn(m_points[k]);
        w[k] = numberIn(m_images[k]);
    }
    if (!numberIn.read)
        return std::nullopt;
    // Two equal points, or images: named at the later field.
    for (std::size_t k = 1; k < 3; ++k)
        for (std::size_t j = 0; j < k; ++j) {
            // A later fault at the same field replaces the text of an earlier one: with three
            // equal points, z₂ is named equal to z₁, and z₃ ends up named equal to z₂.
            if (samePoint(z[j], z[k]))
                showFault(m_points[k], tr("gleich z%1: die Punkte müssen verschieden sein").arg(QChar(0x2081 + int(j))));
            if (samePoint(w[j], w[k]))
                showFault(m_images[k], tr("gleich w%1: die Bilder müssen verschieden sein").arg(QChar(0x2081 + int(j))));
        }
    // The loops above only show faults; whether confirm() succeeds rests on what this call
    // returns.
    return mobiusTaking(z, w);
}

std::optional<Mobius> MobiusDialog::mapOfFormula()
{
    const auto map = typedMap(m_formula->text());
    if (const auto *problem = std::get_if<TypedValueProblem>(&map)) {
        showFault(m_formula, FormulaText::problem(*problem));
        return std::nullopt;
    }
    return std::get<Mobius>(map);
}

void MobiusDialog::showChosenPoints(const std::array<PlanePoint, 3> &z, const std::array<PlanePoint, 3> &w)
{
    choose(Way::ThreePoints);
    for (std::size_t k = 0; k < 3; ++k) {
        // The fields get the rounded text, and confirm() later reads that text, so the map is made
        // from the numbers as shown and not from the exact points passed in.
        m_points[k]->setText(MathText::complexNumber(z[k]));
        m_images[k]->setText(MathText::complexNumber(w[k]));
    }
}

bool MobiusDialog::execute()
{
    // Reset on each run, so that a true value afterwards means the button was pressed in this one.
    m_pointsAsked = false;
    // The first field of the way chosen, ready to be typed over.
    QLineEdit *first = m_byPoints->isChecked() ? m_points[0] : m_byFormula->isChecked() ? m_formula : m_coefficients[0];
    first->setFocus();
    first->selectAll();
    // Where m_answer is set it stands in for the user: it is given the dialog, and confirm()
    // follows only if it returns true. Otherwise the dialog runs modally, and OK has already gone
    // through confirm().
    return m_answer ? m_answer(*this) && confirm() : exec() == QDialog::Accepted;
}
