// SPDX-License-Identifier: GPL-3.0-or-later
// The scene files' type as the package installs it for shared-mime-info: a file manager knows a
// scene by its name and by its content, as a kind of JSON.
#include <QDir>
#include <QFile>

#include <QMimeDatabase>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

class TestSceneType : public QObject
{
    Q_OBJECT

private slots:
    void aSceneIsKnownByItsNameAndItsContent()
    {
        // The type installed into a data folder of its own, as the package installs it
        // (share/mime/packages), and the database built over it, as the package's trigger does.
        QTemporaryDir data;
        QVERIFY(QDir(data.path()).mkpath("mime/packages"));
        QVERIFY(QFile::copy(QStringLiteral(VELUNOR_SOURCE_DIR "/app/velunor-scene.xml"), data.filePath("mime/packages/velunor.xml")));
        qputenv("XDG_DATA_DIRS", (data.path() + ":/usr/share").toLocal8Bit()); // (before the database is first used)
        QProcess update;
        update.start(QStringLiteral(UPDATE_MIME_DATABASE), {data.filePath("mime")});
        QVERIFY(update.waitForFinished(30000));
        QCOMPARE(update.exitCode(), 0);
        QCOMPARE(update.readAllStandardError(), QByteArray()); // (it warns of a malformed type, and goes on)

        const QMimeDatabase types;
        const QMimeType byName = types.mimeTypeForFile("stunde.velunor", QMimeDatabase::MatchExtension);
        QCOMPARE(byName.name(), "application/x-velunor-scene");
        QVERIFY(byName.inherits("application/json"));
        QCOMPARE(byName.genericIconName(), "velunor");
        const QByteArray scene = R"({"format": "velunor-scene", "version": 1, "scenes": []})";
        QCOMPARE(types.mimeTypeForData(scene).name(), "application/x-velunor-scene");
    }
};

QTEST_GUILESS_MAIN(TestSceneType)
#include "tst_scenetype.moc"
