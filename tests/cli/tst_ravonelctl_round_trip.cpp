// A backup with "ravonelctl read" brought back with "ravonelctl apply",
// against the emulated adapter.
#include "emulator/emulated_adapter.h"
#include "link/connection.h"
#include "link/qt_serial_device.h"
#include "ravonelctl_run.h"
#include "settings/read_plan.h"
#include "settings/settings_file.h"
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include "test_registry.h"

using namespace ravonel;
using namespace ravonel::settings;

namespace {
// Another value the register takes than the one given.
RegisterValue otherValue(const FileEntry& entry, float romVersion)
{
    // Goes one step up and wraps to the minimum past the maximum. With limits 0 to 255 and step 1,
    // 254 gives 255, and 255 gives 0. The sum is kept in an int, so it cannot overflow qint16
    // before the comparison.
    if (const auto* key = std::get_if<NumberKey>(&entry.key)) {
        const ValueLimits limits = limitsOf(*key, romVersion);
        const int next = std::get<qint16>(entry.value) + limits.step;
        return static_cast<qint16>(next > limits.max ? limits.min : next);
    }
    // An empty text becomes 13579 and any other text becomes empty, so the result differs from the
    // input in both cases.
    if (const auto* text = std::get_if<QString>(&entry.value))
        return text->isEmpty() ? QStringLiteral("13579") : QString();
    const auto& pair = std::get<AddressPair>(entry.value);
    // The address 24680 gives an empty pair and any other address gives 24680/1, so the address
    // changes either way.
    return pair.address == QLatin1String("24680") ? AddressPair{} : AddressPair{"24680", "1"};
}

// The emulator's own view of a register, in the form the file gives it.
QByteArray fileForm(const RegisterValue& value)
{
    if (const auto* n = std::get_if<qint16>(&value))
        return QByteArray::number(*n);
    if (const auto* t = std::get_if<QString>(&value))
        return t->toLatin1();
    // The slash is written only when there is a subaddress: 0312345678 with 45 gives
    // 0312345678/45, and without one the address stands alone.
    const auto& pair = std::get<AddressPair>(value);
    return (pair.subaddress.isEmpty() ? pair.address : pair.address + u'/' + pair.subaddress).toLatin1();
}
} // namespace

// One adapter lives through the whole test because it holds the registers. They are backed up, all
// changed over a direct connection, checked to be different, restored from the backup and read
// once more. Both reads must then agree.
class TestRavonelctlRoundTrip : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void backupComesBack()
    {
        emulator::Config config;
        // The version here and the 1.6f used below must stay in step, since the set of registers
        // and the limits of their values depend on it.
        config.romText = "ROM Version V1.60";
        config.registerValues["&Z105"] = "0312345678/45";
        config.registerValues["$E3"] = "0120111222";
        config.registerValues["$M4"] = "30";
        emulator::EmulatedAdapter adapter(config);
        QVERIFY2(adapter.start(), qPrintable(adapter.errorString()));
        QTemporaryDir dir;

        const test::ChildRun backup =
            test::runRavonelctl(test::onDevice(adapter.slavePath(), {"read"}), {.workDir = dir.path()});
        QCOMPARE(backup.exitCode, 0);
        SettingsFile file;
        FileProblem problem;
        QVERIFY2(readSettingsFile(backup.out, file, problem), qPrintable(problem.message));
        // The backup must hold every register this version is expected to have, or one left out
        // would go unnoticed in the rest of the test.
        QCOMPARE(file.entries.size(), settings::entriesInReadOrder(1.6f).size());

        // Every register to another value, through the adapter's own commands.
        {
            // These objects live in a block of their own and are built in order of dependence,
            // each on those before it. They are gone before the next child needs the port.
            link::PortMap map;
            map.setPath(1, adapter.slavePath());
            link::QtSerialDevice device;
            link::SystemClock clock;
            link::NoEventPump pump;
            link::SerialLink serial(device, clock, pump, map);
            link::AtExchange exchange(serial);
            link::Connection connection(exchange);
            connection.choosePort(1);
            // The connection must have found the adapter before commands are sent.
            QCOMPARE(connection.probeAdapter(), link::ProbeOutcome::Answered);
            for (const FileEntry& entry : std::as_const(file.entries)) {
                const QString command = writeCommand(entry.key, otherValue(entry, 1.6f));
                QVERIFY2(exchange.sendCommand(command), qPrintable(command));
            }
            // Releases the port. While this process held it, the apply below would find it in use.
            serial.closePort();
        }
        // Asks the emulator itself whether each register really changed. A register that kept its
        // value would otherwise look restored even if apply had skipped it.
        for (const FileEntry& entry : std::as_const(file.entries))
            QVERIFY2(adapter.registerValue(registerName(entry.key).toLatin1()) != fileForm(entry.value),
                     qPrintable(registerName(entry.key)));

        QFile saved(dir.filePath(QStringLiteral("backup.txt")));
        QVERIFY(saved.open(QIODevice::WriteOnly));
        // Writes the bytes exactly as the child printed them, without going through the parsed
        // entries, as a user's redirected output would be.
        saved.write(backup.out);
        saved.close();
        const test::ChildRun apply =
            test::runRavonelctl(test::onDevice(adapter.slavePath(), {"apply", saved.fileName()}),
                                {.workDir = dir.path()});
        // Checked ahead of the exit code, so that a failure shows the program's own message.
        QVERIFY2(apply.errText().isEmpty(), qPrintable(apply.errText()));
        QCOMPARE(apply.exitCode, 0);
        const QStringList sent = apply.outLines();
        // One line for each register in the backup, in the form "$M4=30 ok".
        QCOMPARE(sent.size(), file.entries.size());
        QVERIFY(sent.contains(QStringLiteral("&Z105=0312345678/45 ok")));
        QVERIFY(sent.contains(QStringLiteral("$M4=30 ok")));

        const test::ChildRun after =
            test::runRavonelctl(test::onDevice(adapter.slavePath(), {"read"}), {.workDir = dir.path()});
        QCOMPARE(after.exitCode, 0);
        // Compares the two reads line by line, so order and values must both be as in the first
        // backup.
        QCOMPARE(after.outLines(), backup.outLines());
    }
};

RAVONEL_TEST_GUILESS_MAIN(TestRavonelctlRoundTrip)
#include "tst_ravonelctl_round_trip.moc"
