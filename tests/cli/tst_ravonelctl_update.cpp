// ravonelctl update as a user runs it: a separate process, in real time, on a
// pseudo-terminal served by the emulated adapter.
#include "emulator/emulated_adapter.h"
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

using namespace ravonel;

namespace {
struct Run {
    int exitCode = -1;
    QString out;
    QString err;
};

QByteArray image(int size)
{
    QByteArray bytes(size, '\0');
    for (int i = 0; i < size; ++i)
        bytes[i] = char(i * 7 + 1);
    return bytes;
}

// Runs ravonelctl with COM1 on the device; standard input is the given file
// (a terminal for the confirmation) or nothing.
Run ravonelctl(const QString& device, const QStringList& args, const QString& workDir,
               const QString& input = QString(), const std::function<void(QProcess&)>& whileRunning = {})
{
    QProcess process;
    process.setWorkingDirectory(workDir);
    if (!input.isEmpty())
        process.setStandardInputFile(input);
    process.start(QStringLiteral(RAVONELCTL_PATH),
                  QStringList{QStringLiteral("--com"), QStringLiteral("1=") + device, QStringLiteral("--port"),
                              QStringLiteral("1")} + args);
    if (whileRunning)
        whileRunning(process);
    Run run;
    if (!process.waitForFinished(90000)) {
        process.kill();
        process.waitForFinished();
        return run;
    }
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = QString::fromLatin1(process.readAllStandardOutput());
    run.err = QString::fromLocal8Bit(process.readAllStandardError());
    return run;
}

emulator::Config downloadConfig()
{
    emulator::Config config;
    config.downloadGapMs = 300;
    return config;
}
} // namespace

class TestRavonelctlUpdate : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { dir = std::make_unique<QTemporaryDir>(); }
    void successfulUpdate();
    void refusedDownloadMode_data();
    void refusedDownloadMode();
    void badFileOrUsageSendsNothing_data();
    void badFileOrUsageSendsNothing();
    void declinedOnATerminalSendsNothing();

private:
    QString writeImage(const QByteArray& bytes)
    {
        const QString path = dir->filePath(QStringLiteral("F.BIN"));
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write(bytes);
        return path;
    }
    std::unique_ptr<QTemporaryDir> dir;
};

void TestRavonelctlUpdate::successfulUpdate()
{
    emulator::EmulatedAdapter adapter(downloadConfig());
    QVERIFY2(adapter.start(), qPrintable(adapter.errorString()));
    const QByteArray bytes = image(1100);
    const QString path = writeImage(bytes);

    const Run run = ravonelctl(adapter.slavePath(), {QStringLiteral("update"), path}, dir->path());
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    QCOMPARE(adapter.lastImage(), bytes);
    QCOMPARE(adapter.commandLines().last(), QByteArray("AT&#Q6"));
    // Not a terminal: one line per stage, no confirmation asked.
    QCOMPARE(run.out.split(u'\n', Qt::SkipEmptyParts),
             (QStringList{"file=" + path + " bytes=1100 blocks=3", "entering download mode (AT&#Q6)",
                          "waiting 15 s before sending", "sending",
                          "all bytes sent; waiting for the adapter's result",
                          "the adapter reported success; the firmware is updated"}));
    QVERIFY2(!run.err.contains(u'?'), qPrintable(run.err));
}

void TestRavonelctlUpdate::refusedDownloadMode_data()
{
    QTest::addColumn<bool>("digitCodes");
    QTest::newRow("ERROR") << false;
    QTest::newRow("digit 4") << true;
}

void TestRavonelctlUpdate::refusedDownloadMode()
{
    QFETCH(bool, digitCodes);
    emulator::Config config = downloadConfig();
    config.downloadAnswer = emulator::FinalResult::Error;
    if (digitCodes)
        config.codes = emulator::CodeMode::Digit;
    emulator::EmulatedAdapter adapter(config);
    QVERIFY2(adapter.start(), qPrintable(adapter.errorString()));
    const Run run = ravonelctl(adapter.slavePath(), {QStringLiteral("update"), writeImage(image(600))}, dir->path());
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.err.contains(QStringLiteral("refused download mode")), qPrintable(run.err));
    QVERIFY2(run.err.contains(QStringLiteral("firmware is unchanged")), qPrintable(run.err));
    QVERIFY(adapter.lastImage().isEmpty());
}

void TestRavonelctlUpdate::badFileOrUsageSendsNothing_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reason");
    QTest::newRow("missing") << "missing" << "does not exist";
    QTest::newRow("empty") << "empty" << "is empty";
    QTest::newRow("directory") << "directory" << "not a regular file";
    QTest::newRow("no file") << "no file" << "exactly one FILE";
    QTest::newRow("two files") << "two files" << "exactly one FILE";
}

void TestRavonelctlUpdate::badFileOrUsageSendsNothing()
{
    QFETCH(QString, kind);
    QFETCH(QString, reason);
    emulator::EmulatedAdapter adapter(downloadConfig());
    QVERIFY2(adapter.start(), qPrintable(adapter.errorString()));
    QStringList args{QStringLiteral("update")};
    if (kind == QLatin1String("missing"))
        args << dir->filePath(QStringLiteral("none.bin"));
    if (kind == QLatin1String("empty"))
        args << writeImage(QByteArray());
    if (kind == QLatin1String("directory"))
        args << dir->path();
    if (kind == QLatin1String("two files"))
        args << writeImage(image(10)) << writeImage(image(10));
    const Run run = ravonelctl(adapter.slavePath(), args, dir->path());
    QCOMPARE(run.exitCode, 2);
    QVERIFY2(run.err.contains(reason), qPrintable(run.err));
    QVERIFY(run.out.isEmpty());
    QCOMPARE(adapter.commandsHandled(), 0);
}

void TestRavonelctlUpdate::declinedOnATerminalSendsNothing()
{
    emulator::EmulatedAdapter adapter(downloadConfig());
    QVERIFY2(adapter.start(), qPrintable(adapter.errorString()));
    // Standard input is a terminal: the tool asks, the user answers "n".
    const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
    QVERIFY(master >= 0);
    QVERIFY(::grantpt(master) == 0 && ::unlockpt(master) == 0);
    const QString terminal = QString::fromLocal8Bit(::ptsname(master));
    const Run run = ravonelctl(adapter.slavePath(), {QStringLiteral("update"), writeImage(image(600))}, dir->path(),
                               terminal, [master](QProcess& process) {
                                   process.setReadChannel(QProcess::StandardError);
                                   process.waitForReadyRead(30000); // the question
                                   const char answer[] = "n\n";
                                   QCOMPARE(::write(master, answer, 2), ssize_t(2));
                               });
    ::close(master);
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.err.contains(QStringLiteral("[y/N]")), qPrintable(run.err));
    QVERIFY2(run.err.contains(QStringLiteral("nothing was sent")), qPrintable(run.err));
    for (const QByteArray& line : adapter.commandLines())
        QCOMPARE(line, QByteArray("ATI3"));
}

QTEST_GUILESS_MAIN(TestRavonelctlUpdate)
#include "tst_ravonelctl_update.moc"
