// The one rule of every command that changes the adapter for good (update,
// reset, charges --clear, log --clear): asked on a terminal, --yes or -y
// goes ahead, and without a terminal and without --yes nothing is sent.
#include "emulator/emulated_adapter.h"
#include "ravonelctl_run.h"
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>
#include "test_registry.h"

using namespace ravonel;

namespace {
// A terminal for standard input, and the answer typed once the question is out.
struct Terminal {
    Terminal()
    {
        master = ::posix_openpt(O_RDWR | O_NOCTTY);
        if (master >= 0 && ::grantpt(master) == 0 && ::unlockpt(master) == 0)
            path = QString::fromLocal8Bit(::ptsname(master));
    }
    ~Terminal()
    {
        if (master >= 0)
            ::close(master);
    }
    std::function<void(QProcess&)> answer(const QByteArray& typed) const
    {
        return [this, typed](QProcess& process) {
            process.setReadChannel(QProcess::StandardError);
            process.waitForReadyRead(30000); // the question
            [[maybe_unused]] const ssize_t written = ::write(master, typed.constData(), size_t(typed.size()));
        };
    }
    int master = -1;
    QString path;
};
} // namespace

class TestRavonelctlConfirmation : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void refusedSendsNothing_data();
    void refusedSendsNothing();
    void yesGoesAhead_data();
    void yesGoesAhead();
};

void TestRavonelctlConfirmation::refusedSendsNothing_data()
{
    QTest::addColumn<QStringList>("command");
    QTest::addColumn<QString>("how");
    const QList<QStringList> commands{{"update", "F.BIN"}, {"reset"}, {"charges", "--clear"}, {"log", "--clear"}};
    for (const QStringList& command : commands) {
        const QString name = command.join(u' ');
        // "y" on a pipe is not an answer: only a terminal is asked.
        QTest::addRow("%s, no terminal", qPrintable(name)) << command << "pipe";
        QTest::addRow("%s, declined", qPrintable(name)) << command << "no";
        QTest::addRow("%s, end of input on the terminal", qPrintable(name)) << command << "eof";
    }
}

void TestRavonelctlConfirmation::refusedSendsNothing()
{
    QFETCH(QStringList, command);
    QFETCH(QString, how);
    emulator::EmulatedAdapter adapter;
    QVERIFY2(adapter.start(), qPrintable(adapter.errorString()));
    QTemporaryDir dir;
    QFile image(dir.filePath(QStringLiteral("F.BIN")));
    QVERIFY(image.open(QIODevice::WriteOnly) && image.write(QByteArray(600, 'x')) == 600);
    image.close();
    Terminal terminal;
    QVERIFY(!terminal.path.isEmpty());

    test::ChildOptions options{.workDir = dir.path()};
    if (how == QLatin1String("pipe")) {
        options.input = "y\n";
    } else {
        options.inputFile = terminal.path;
        options.whileRunning = terminal.answer(how == QLatin1String("no") ? "n\n" : "\x04");
    }
    const test::ChildRun run = test::runRavonelctl(test::onDevice(adapter.slavePath(), command), options);
    QCOMPARE(run.exitCode, 2);
    QVERIFY(run.out.isEmpty());
    QVERIFY2(run.errText().contains(QStringLiteral("nothing was sent")), qPrintable(run.errText()));
    if (how == QLatin1String("pipe"))
        QVERIFY2(run.errText().contains(QStringLiteral("--yes")), qPrintable(run.errText()));
    else
        QVERIFY2(run.errText().contains(QStringLiteral("[y/N]")), qPrintable(run.errText()));
    QCOMPARE(adapter.commandsHandled(), 0);
}

void TestRavonelctlConfirmation::yesGoesAhead_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QByteArray>("sent");
    QTest::newRow("-y") << QStringList{"log", "--clear", "-y"} << QByteArray("AT%Z");
    QTest::newRow("--yes before the command") << QStringList{"--yes", "charges", "--clear"} << QByteArray("AT\\C01");
}

void TestRavonelctlConfirmation::yesGoesAhead()
{
    QFETCH(QStringList, args);
    QFETCH(QByteArray, sent);
    emulator::EmulatedAdapter adapter;
    QVERIFY2(adapter.start(), qPrintable(adapter.errorString()));
    QTemporaryDir dir;
    const test::ChildRun run =
        test::runRavonelctl(test::onDevice(adapter.slavePath(), args), {.workDir = dir.path(), .input = "n\n"});
    QVERIFY2(run.exitCode == 0, qPrintable(run.errText()));
    QVERIFY2(adapter.commandLines().contains(sent), qPrintable(adapter.commandLines().join(' ')));
}

RAVONEL_TEST_GUILESS_MAIN(TestRavonelctlConfirmation)
#include "tst_ravonelctl_confirmation.moc"
