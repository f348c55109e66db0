// The login manager's sleep and shutdown lock around a firmware transfer,
// against a mock logind (python3-dbusmock's template) on a bus of the
// test's own, which DBUS_SYSTEM_BUS_ADDRESS names to ravonelctl.
#include "emulator/emulated_adapter.h"
#include "ravonelctl_run.h"
#include "sample_image.h"
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include "test_registry.h"

using namespace ravonel;

namespace {
// One entry of the login manager's inhibitor list. The uid and pid that come with each entry are
// read past and not kept.
struct Inhibitor {
    QString what, who, why, mode;
};

// A message bus of its own with the mock login manager on it.
class MockLogind {
public:
    // The client connection goes first, then the mock, then the daemon whose bus the mock is on.
    // Each process gets up to 5 seconds to end after the terminate request.
    ~MockLogind()
    {
        QDBusConnection::disconnectFromBus(QStringLiteral("mock-logind"));
        for (QProcess* process : {&mock_, &daemon_}) {
            process->terminate();
            process->waitForFinished(5000);
        }
    }

    // Brings up the daemon, then the mock on the daemon's bus, then the test's own connection. The
    // order is fixed because the other two need the address that the daemon prints. On failure it
    // returns false with the reason in error.
    bool start(QString& error)
    {
        if (QStandardPaths::findExecutable(QStringLiteral("dbus-daemon")).isEmpty()) {
            error = QStringLiteral("dbus-daemon is not installed (make deps installs the test packages)");
            return false;
        }
        // With --nofork the daemon stays the direct child of daemon_, so terminate() in the
        // destructor reaches it. The address is printed to descriptor 1, which the loop below
        // reads.
        daemon_.start(QStringLiteral("dbus-daemon"),
                      {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address=1")});
        // Each wait lasts at most 10 seconds. A wait that times out, or a daemon that exits early,
        // ends the loop with address_ still empty.
        while (address_.isEmpty() && daemon_.waitForReadyRead(10000))
            address_ = QString::fromLatin1(daemon_.readLine()).trimmed();
        if (address_.isEmpty()) {
            error = QStringLiteral("dbus-daemon gave no address");
            return false;
        }
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // The logind template goes on the system bus: this one stands for it.
        environment.insert(QStringLiteral("DBUS_SYSTEM_BUS_ADDRESS"), address_);
        // The environment has to be set before start(), as a running child does not take it over.
        mock_.setProcessEnvironment(environment);
        mock_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // Debian's python3, which python3-dbusmock installs into (not one earlier on PATH).
        mock_.start(QStringLiteral("/usr/bin/python3"),
                    {QStringLiteral("-m"), QStringLiteral("dbusmock"), QStringLiteral("--template"), QStringLiteral("logind")});
        // This needs only the daemon, so it can succeed before the mock has claimed its name. That
        // is why ready() is polled next, 200 times 50 ms, or about 10 seconds at most.
        bus_ = QDBusConnection::connectToBus(address_, QStringLiteral("mock-logind"));
        for (int tries = 0; tries < 200 && !ready(); ++tries)
            QTest::qWait(50);
        if (!ready())
            error = QStringLiteral("the mock login manager did not start (python3-dbusmock is a test package)");
        return ready();
    }

    QString address() const { return address_; }

    // Asks the mock for its current locks with a blocking call. An error reply or one without
    // arguments gives an empty list, just as having no locks does.
    QList<Inhibitor> inhibitors()
    {
        const QDBusMessage reply = bus_.call(QDBusMessage::createMethodCall(
            QStringLiteral("org.freedesktop.login1"), QStringLiteral("/org/freedesktop/login1"),
            QStringLiteral("org.freedesktop.login1.Manager"), QStringLiteral("ListInhibitors")));
        QList<Inhibitor> list;
        if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
            return list;
        // Qt hands over an array of structures as a QDBusArgument that must be unpacked by hand,
        // in exactly the order of the fields on the wire: four strings, then two unsigned
        // integers.
        const QDBusArgument array = reply.arguments().constFirst().value<QDBusArgument>();
        array.beginArray();
        while (!array.atEnd()) {
            Inhibitor inhibitor;
            uint uid = 0;
            uint pid = 0;
            array.beginStructure();
            array >> inhibitor.what >> inhibitor.who >> inhibitor.why >> inhibitor.mode >> uid >> pid;
            array.endStructure();
            list << inhibitor;
        }
        array.endArray();
        return list;
    }

private:
    // The connection is tested first because interface() returns a null pointer on a connection
    // that is not open.
    bool ready() const
    {
        return bus_.isConnected() && bus_.interface()->isServiceRegistered(QStringLiteral("org.freedesktop.login1"));
    }

    QProcess daemon_;
    QProcess mock_;
    QString address_;
    // QDBusConnection has no default constructor. No connection is registered under this name, so
    // ready() is false until start() assigns the real one.
    QDBusConnection bus_{QStringLiteral("none")};
};
} // namespace

class TestRavonelctlSleepLock : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void blockLockDuringTheTransferOnly();
};

// While the blocks go out logind lists one block lock on sleep and
// shutdown by ravonelctl; once the program has ended there is none, and no
// warning was given.
void TestRavonelctlSleepLock::blockLockDuringTheTransferOnly()
{
    MockLogind logind;
    QString error;
    QVERIFY2(logind.start(error), qPrintable(error));
    emulator::Config config;
    config.downloadGapMs = 300;
    emulator::EmulatedAdapter adapter(config);
    QVERIFY2(adapter.start(), qPrintable(adapter.errorString()));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("F.BIN"));
    QFile file(path);
    // The image is 8 blocks of 512 bytes, 4096 in all. Comparing the count that write() returns
    // catches a short write as well as a failed one.
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write(test::sampleImage(8 * 512)) == 8 * 512);
    file.close();

    // Filled by the callback while the child runs and checked only after it has ended, so a failed
    // check cannot leave the transfer half done.
    QList<Inhibitor> during;
    const test::ChildRun run = test::runRavonelctl(
        test::onDevice(adapter.slavePath(), {QStringLiteral("-y"), QStringLiteral("update"), QStringLiteral("--no-backup"),
                                             QStringLiteral("--no-keep-settings"), path}),
        {.workDir = dir.path(),
         .environment = {QStringLiteral("DBUS_SYSTEM_BUS_ADDRESS=") + logind.address(),
                         QStringLiteral("XDG_STATE_HOME=") + dir.filePath(QStringLiteral("state"))},
         .whileRunning = [&](QProcess&) {
             // An Image entry in the trace proves that the transfer is under way. If none comes
             // within 60 seconds, the list stays empty and the size check below fails.
             const bool sending = adapter.waitForTrace(
                 [](const QList<emulator::TraceEntry>& trace) {
                     return std::any_of(trace.begin(), trace.end(), [](const emulator::TraceEntry& e) {
                         return e.kind == emulator::TraceEntry::Kind::Image;
                     });
                 },
                 60000);
             if (sending)
                 during = logind.inhibitors();
         }});
    QVERIFY2(run.exitCode == 0, qPrintable(run.errText()));
    QVERIFY2(!run.errText().contains(QStringLiteral("warning: no sleep lock")), qPrintable(run.errText()));
    // The size comes first: QCOMPARE leaves the test on a mismatch, so first() is not reached on
    // an empty list.
    QCOMPARE(during.size(), 1);
    QCOMPARE(during.first().what, QStringLiteral("sleep:shutdown:idle:handle-lid-switch"));
    QCOMPARE(during.first().who, QStringLiteral("ravonelctl"));
    QCOMPARE(during.first().mode, QStringLiteral("block"));
    QVERIFY2(during.first().why.contains(adapter.slavePath()), qPrintable(during.first().why));
    // Asked again for up to 10 seconds, since the mock may notice the release slightly after the
    // program has exited.
    QTRY_VERIFY_WITH_TIMEOUT(logind.inhibitors().isEmpty(), 10000);
}

RAVONEL_TEST_GUILESS_MAIN(TestRavonelctlSleepLock)
#include "tst_ravonelctl_sleep_lock.moc"
