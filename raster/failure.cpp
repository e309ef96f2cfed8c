// SPDX-License-Identifier: GPL-3.0-or-later
#include "raster/failure.h"

#include <new>

// Keeps and words the messages of failures. The text is stored as UTF-8 too, since what() returns
// a pointer that must stay valid as long as the exception.
Failure::Failure(QString message)
    : m_message(std::move(message))
    , m_utf8(m_message.toUtf8())
{}

QString shownErrorText(const QString &message)
{
    if (!message.isEmpty() && message.back() > QLatin1Char('.'))
        return message + QLatin1Char('.');
    return message;
}

QString messageOfCurrentException()
{
    try {
        // Throws the current exception again to sort it by type; Failure and bad_alloc come before
        // std::exception, their base.
        throw;
    } catch (const Failure &failure) {
        return failure.message();
    } catch (const std::bad_alloc &) {
        return QStringLiteral("Out of memory");
    } catch (const std::exception &other) {
        return QString::fromLocal8Bit(other.what());
    } catch (...) {
        return QStringLiteral("Unknown failure");
    }
}
