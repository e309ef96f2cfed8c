// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sphere/mobius.h"
#include "sphere/viewstate.h"

#include <QDialog>

#include <array>
#include <functional>

class Announcer;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// The dialog "Möbius-Abbildung": a map typed as its coefficients a, b, c, d, as three points and
// their images (∞ allowed as "∞" or "inf"), each an exact value as a teacher writes it ("2",
// "−i", "0,5 − 2i", "e^(iπ/3)", "sqrt(3)/2"), or whole as a formula in z ("(2z+1)/(z+1)"); and
// whether its motion plays step by step. What is wrong is named at its field, and the dialog
// stays open until the map is one.
class MobiusDialog : public QDialog
{
    Q_OBJECT

public:
    explicit MobiusDialog(QWidget *parent);

    // Shows the dialog modally; true when the user confirmed a map.
    bool execute();
    // The map confirmed last.
    const Mobius &map() const { return m_map; }
    bool stepwise() const;

    // Reads the fields: true, and the map taken, where they give one; else each fault shown at
    // its field.
    bool confirm();

    // The fields: a, b, c, d; z1, z2, z3 and w1, w2, w3.
    QLineEdit *coefficientField(int k) const { return m_coefficients[std::size_t(k)]; }
    QLineEdit *pointField(int k) const { return m_points[std::size_t(k)]; }
    QLineEdit *imageField(int k) const { return m_images[std::size_t(k)]; }
    QLineEdit *formulaField() const { return m_formula; }
    // Coefficients, three points, or a formula.
    using Way = ViewState::TypedMap::Way;
    void choose(Way way);
    QCheckBox *stepwiseBox() const { return m_stepwise; }
    // The fields and the way as typed, and back (a scene opened).
    ViewState::TypedMap typed() const;
    void showTyped(const ViewState::TypedMap &typed);
    // Whether the dialog was left by "Punkte wählen" (the points to be clicked on the panes,
    // see pointchoice.h), and the points clicked, put into its fields.
    bool pointsAsked() const { return m_pointsAsked; }
    QPushButton *choosePointsButton() const { return m_choosePoints; }
    void showChosenPoints(const std::array<PlanePoint, 3> &z, const std::array<PlanePoint, 3> &w);
    // The fault shown at a field, if any.
    QString faultAt(const QLineEdit *field) const;

    // Tests answer the dialog instead of a person (as SaveViewDialog::Answer).
    using Answer = std::function<bool(MobiusDialog &)>;
    void setAnswer(Answer answer) { m_answer = std::move(answer); }

private:
    QLineEdit *addField(const QString &name, const QString &text);
    void showFault(QLineEdit *field, const QString &fault);

    // The map the chosen way gives, or none (each fault then shown at its field).
    std::optional<Mobius> mapOfCoefficients();
    std::optional<Mobius> mapOfPoints();
    std::optional<Mobius> mapOfFormula();

    QRadioButton *m_byCoefficients;
    QRadioButton *m_byPoints;
    QRadioButton *m_byFormula;
    std::array<QLineEdit *, 4> m_coefficients {};
    std::array<QLineEdit *, 3> m_points {};
    std::array<QLineEdit *, 3> m_images {};
    QLineEdit *m_formula;
    QLabel *m_readBack;
    QMap<const QLineEdit *, QLabel *> m_faults;
    QLineEdit *m_firstFault = nullptr; // the first field a confirmation found at fault
    Announcer *m_announcer;
    QCheckBox *m_stepwise;
    QPushButton *m_choosePoints;
    bool m_pointsAsked = false;
    Mobius m_map;
    Answer m_answer;
};
