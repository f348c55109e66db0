// The one rule of every command that changes the adapter for good (update,
// reset, charges --clear, log --clear): asked on the controlling terminal
// whatever standard input is, naming the port and device; --yes or -y goes
// ahead, and without a terminal and without --yes nothing is sent.
#include "emulator/emulated_adapter.h"
#include "ravonelctl_run.h"
#include "sample_image.h"
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <unistd.h>
#include "test_registry.h"

using namespace ravonel;

namespace {
// The controlling terminal of the program, and the answer typed once the
// question is out; `asked` keeps what the program wrote on it.
struct Terminal {
    Terminal()
    {
        master = ::posix_openpt(O_RDWR | O_NOCTTY);
        if (master >= 0 && ::grantpt(master) == 0 && ::unlockpt(master) == 0)
            path = QString::fromLocal8Bit(::ptsname(master));
        // Held open here too, so the master reads no hang-up before the
        // program opens its side.
        if (!path.isEmpty())
            slave = ::open(::ptsname(master), O_RDWR | O_NOCTTY);
    }
    ~Terminal()
    {
        if (slave >= 0)
            ::close(slave);
        if (master >= 0)
            ::close(master);
    }
    std::function<void(QProcess&)> answer(const QByteArray& typed)
    {
        return [this, typed](QProcess&) {
            while (!asked.contains("[y/N] ")) {
                pollfd ready{master, POLLIN, 0};
                char buffer[512];
                if (::poll(&ready, 1, 30000) <= 0)
                    return;
                const ssize_t count = ::read(master, buffer, sizeof buffer);
                if (count <= 0)
                    return;
                asked.append(buffer, count);
            }
            [[maybe_unused]] const ssize_t written = ::write(master, typed.constData(), size_t(typed.size()));
        };
    }
    int master = -1;
    int slave = -1;
    QString path;
    QByteArray asked;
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
    QVERIFY(image.open(QIODevice::WriteOnly) && image.write(test::sampleImage(600)) == 600);
    image.close();
    Terminal terminal;
    QVERIFY(!terminal.path.isEmpty());

    // "y" on standard input is no answer: only the terminal is asked.
    test::ChildOptions options{.workDir = dir.path(), .input = "y\n", .newSession = true};
    if (how != QLatin1String("pipe")) {
        options.controllingTerminal = terminal.path;
        options.whileRunning = terminal.answer(how == QLatin1String("no") ? "n\n" : "\x04");
    }
    const test::ChildRun run = test::runRavonelctl(test::onDevice(adapter.slavePath(), command), options);
    QCOMPARE(run.exitCode, 2);
    QVERIFY(run.out.isEmpty());
    QVERIFY2(run.errText().contains(QStringLiteral("nothing was sent")), qPrintable(run.errText()));
    if (how == QLatin1String("pipe")) {
        QVERIFY2(run.errText().contains(QStringLiteral("--yes")), qPrintable(run.errText()));
    } else {
        // The question names the port and the device at stake.
        const QString asked = QString::fromUtf8(terminal.asked);
        QVERIFY2(asked.contains(QStringLiteral("COM1 (%1)").arg(adapter.slavePath())), qPrintable(asked));
    }
    QCOMPARE(adapter.commandsHandled(), 0);
}

void TestRavonelctlConfirmation::yesGoesAhead_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QByteArray>("sent");
    QTest::addColumn<QByteArray>("typed"); // on the terminal; empty: none
    QTest::newRow("-y") << QStringList{"log", "--clear", "-y"} << QByteArray("AT%Z") << QByteArray();
    QTest::newRow("--yes before the command")
        << QStringList{"--yes", "charges", "--clear"} << QByteArray("AT\\C01") << QByteArray();
    QTest::newRow("yes typed on the terminal") << QStringList{"log", "--clear"} << QByteArray("AT%Z")
                                               << QByteArray("Yes\n");
}

void TestRavonelctlConfirmation::yesGoesAhead()
{
    QFETCH(QStringList, args);
    QFETCH(QByteArray, sent);
    QFETCH(QByteArray, typed);
    emulator::EmulatedAdapter adapter;
    QVERIFY2(adapter.start(), qPrintable(adapter.errorString()));
    QTemporaryDir dir;
    Terminal terminal;
    test::ChildOptions options{.workDir = dir.path(), .input = "n\n", .newSession = true};
    if (!typed.isEmpty()) {
        options.controllingTerminal = terminal.path;
        options.whileRunning = terminal.answer(typed);
    }
    const test::ChildRun run = test::runRavonelctl(test::onDevice(adapter.slavePath(), args), options);
    QVERIFY2(run.exitCode == 0, qPrintable(run.errText()));
    QVERIFY2(adapter.commandLines().contains(sent), qPrintable(adapter.commandLines().join(' ')));
}

RAVONEL_TEST_GUILESS_MAIN(TestRavonelctlConfirmation)
#include "tst_ravonelctl_confirmation.moc"
