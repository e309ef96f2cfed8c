// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sphere/mobius.h"

#include <QDialog>

#include <array>
#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QRadioButton;

// The dialog "Möbius-Abbildung": a map typed as its coefficients a, b, c, d, or as three points
// and their images (∞ allowed as "∞" or "inf"), each a complex number as a teacher writes it
// ("2", "−i", "0,5 − 2i"); and whether its motion plays step by step. What is wrong is named at
// its field, and the dialog stays open until the map is one.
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
    // Coefficients or three points.
    void chooseThreePoints(bool threePoints);
    QCheckBox *stepwiseBox() const { return m_stepwise; }
    // The fault shown at a field, if any.
    QString faultAt(const QLineEdit *field) const;

    // Tests answer the dialog instead of a person (as SaveViewDialog::Answer).
    using Answer = std::function<bool(MobiusDialog &)>;
    void setAnswer(Answer answer) { m_answer = std::move(answer); }

private:
    QLineEdit *addField(const QString &name, const QString &text);
    void showFault(QLineEdit *field, const QString &fault);

    QRadioButton *m_byCoefficients;
    QRadioButton *m_byPoints;
    std::array<QLineEdit *, 4> m_coefficients {};
    std::array<QLineEdit *, 3> m_points {};
    std::array<QLineEdit *, 3> m_images {};
    QMap<const QLineEdit *, QLabel *> m_faults;
    QCheckBox *m_stepwise;
    Mobius m_map;
    Answer m_answer;
};
