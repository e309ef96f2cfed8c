// SPDX-License-Identifier: GPL-3.0-or-later
#include "pictures/atomicwrite.h"

#include "pictures/filenames.h"
#include "raster/failure.h"

#include <QBuffer>
#include <QImageWriter>
#include <QRandomGenerator>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <climits>
#include <cstring>
#include <optional>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

[[noreturn]] void cannotCreate(const QString &fileName, int error)
{
    throw Failure(QStringLiteral("Cannot create file %1: %2").arg(fileName, QString::fromLocal8Bit(std::strerror(error))));
}

// The file a name writes: the name itself, or where its symbolic links lead (a link to a file
// not there yet included).
QByteArray writtenPath(QByteArray path)
{
    for (int links = 0; links < 40; ++links) {
        struct stat status;
        if (::lstat(path.constData(), &status) != 0 || !S_ISLNK(status.st_mode))
            return path;
        QByteArray target(PATH_MAX, '\0');
        const ssize_t length = ::readlink(path.constData(), target.data(), target.size());
        if (length <= 0 || length >= target.size())
            return path;
        target.truncate(length);
        if (!target.startsWith('/')) { // relative to the link's folder
            const qsizetype slash = path.lastIndexOf('/');
            target.prepend(slash < 0 ? QByteArray() : path.left(slash + 1));
        }
        path = target;
    }
    return path;
}

// The temporary file being written, where a signal that ends the program finds it: a fixed
// buffer and a flag, since a signal handler may touch nothing else. (One at a time: the window
// saves one view at a time, velunor-render writes its frames one after the other.)
char temporaryBeingWritten[PATH_MAX + 1];
std::atomic<bool> isBeingWritten {false};

extern "C" void removeTemporaryAndEnd(int signal)
{
    if (isBeingWritten.load())
        ::unlink(temporaryBeingWritten);
    ::signal(signal, SIG_DFL);
    ::raise(signal);
}

// Marks the temporary file for the signal handler while it is being written.
class TemporaryFileMark
{
public:
    explicit TemporaryFileMark(const QByteArray &path)
    {
        if (path.size() > PATH_MAX)
            return;
        std::memcpy(temporaryBeingWritten, path.constData(), std::size_t(path.size()) + 1);
        isBeingWritten.store(true);
    }
    ~TemporaryFileMark() { isBeingWritten.store(false); }
    TemporaryFileMark(const TemporaryFileMark &) = delete;
    TemporaryFileMark &operator=(const TemporaryFileMark &) = delete;
};

// Count letters and digits, chosen at random.
QByteArray randomLetters(int count)
{
    static constexpr char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QByteArray chosen(count, '\0');
    for (char &letter : chosen)
        letter = letters[QRandomGenerator::global()->bounded(int(sizeof letters) - 1)];
    return chosen;
}

} // namespace

void removeTemporaryFilesOnSignals()
{
    struct sigaction action {};
    action.sa_handler = removeTemporaryAndEnd;
    sigemptyset(&action.sa_mask);
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        struct sigaction before {};
        // (a signal ignored when the program started, as under nohup, stays ignored)
        if (::sigaction(signal, nullptr, &before) == 0 && before.sa_handler != SIG_IGN)
            ::sigaction(signal, &action, nullptr);
    }
}

void writeFileAtomically(const QString &fileName, const QByteArray &content)
{
    const QByteArray path = writtenPath(fileNameBytes(fileName));
    struct stat existing;
    const bool exists = ::stat(path.constData(), &existing) == 0;
    // A device or a pipe (a link to one included) would become a regular file: never replaced.
    if (exists && !S_ISREG(existing.st_mode))
        throw Failure(QStringLiteral("Cannot create file %1: it is not a regular file").arg(fileName));
    if (exists && ::access(path.constData(), W_OK) != 0)
        cannotCreate(fileName, errno);
    const qsizetype slash = path.lastIndexOf('/');
    // The temporary file's name is chosen and marked before the file is made, so that a signal
    // at any moment, on any thread, finds either no file or a marked one. (A name already taken
    // is passed over unmarked.)
    QByteArray temporary;
    std::optional<TemporaryFileMark> mark;
    int descriptor = -1;
    for (int attempt = 0; descriptor < 0; ++attempt) {
        if (attempt == 100)
            cannotCreate(fileName, EEXIST);
        temporary = (slash < 0 ? QByteArray() : path.left(slash + 1)) + ".v" + randomLetters(6);
        if (::access(temporary.constData(), F_OK) == 0)
            continue;
        mark.emplace(temporary);
        descriptor = ::open(temporary.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (descriptor < 0) {
            const int error = errno;
            mark.reset();
            if (error != EEXIST)
                cannotCreate(fileName, error);
        }
    }
    const mode_t mask = ::umask(0);
    ::umask(mask);
    // The replacement keeps the file's owner where the user may give it (root saving over a
    // user's file), and its mode. (The owner first: a change of owner clears set-id bits.)
    if (exists && (existing.st_uid != ::geteuid() || existing.st_gid != ::getegid())) {
        [[maybe_unused]] const int kept = ::fchown(descriptor, existing.st_uid, existing.st_gid);
    }
    int error = ::fchmod(descriptor, exists ? existing.st_mode & 07777 : 0666 & ~mask) == 0 ? 0 : errno;
    for (qsizetype at = 0; error == 0 && at < content.size();) {
        const ssize_t count = ::write(descriptor, content.constData() + at, std::size_t(content.size() - at));
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0)
            error = count < 0 ? errno : ENOSPC;
        else
            at += count;
    }
    if (::close(descriptor) != 0 && error == 0)
        error = errno;
    if (error == 0 && ::rename(temporary.constData(), path.constData()) != 0)
        error = errno;
    if (error != 0) {
        ::unlink(temporary.constData());
        cannotCreate(fileName, error);
    }
}

void writePictureFile(const QString &fileName, const QImage &picture, const QByteArray &format)
{
    QByteArray encoded;
    QBuffer buffer(&encoded);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    if (!writer.write(picture))
        throw Failure(QStringLiteral("Cannot create file %1: %2").arg(fileName, writer.errorString()));
    writeFileAtomically(fileName, encoded);
}
