// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

#include <exception>

// What a loader or a handler throws when it cannot complete its action. The window shows the
// message in its error box, the command-line tool prints it; both show it through
// shownErrorText.
class Failure : public std::exception
{
public:
    explicit Failure(QString message);

    const QString &message() const { return m_message; }
    const char *what() const noexcept override { return m_utf8.constData(); }

private:
    QString m_message;
    QByteArray m_utf8;
};

// The message of what a failed action threw, for the window's error box and the command line's
// standard error alike: a Failure's own, "Out of memory", or another exception's text. Call it
// in a catch block.
QString messageOfCurrentException();

// The message as the user gets to see it: a full stop is appended when the last character
// sorts after "." in character code order, so "JPEG error #53" reads "JPEG error #53." while
// a message that ends in ")" or "." stays as it is.
QString shownErrorText(const QString &message);
