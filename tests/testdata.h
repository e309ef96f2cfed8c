#pragma once

#include <QDir>
#include <QString>
#include <QTemporaryDir>
#include <QTest>

// The folder of test pictures that nobody on this project wrote (see the README). A test that
// needs it is skipped, with the reason, where the folder is missing.
inline QString testDataPath(const QString &relative)
{
    return QDir(QStringLiteral(VELUNOR_TESTDATA_DIR)).filePath(relative);
}

#define REQUIRE_TEST_DATA()                                                                                            \
    do {                                                                                                               \
        if (!QDir(QStringLiteral(VELUNOR_TESTDATA_DIR)).exists())                                                      \
            QSKIP("The shared test pictures are missing: " VELUNOR_TESTDATA_DIR);                                      \
    } while (false)

inline QByteArray readTestFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read test file %s", qPrintable(path));
    return file.readAll();
}

// Writes content to a file of that name in folder and returns its path.
inline QString writeTestFile(const QTemporaryDir &folder, const QString &name, const QByteArray &content)
{
    QFile file(folder.filePath(name));
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
        qFatal("cannot write test file %s", qPrintable(file.fileName()));
    return file.fileName();
}
