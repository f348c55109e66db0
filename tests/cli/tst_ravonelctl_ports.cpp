// ravonelctl ports and --device: what each COM number leads to, the serial
// devices present, and one device for one run.
#include "cli/port_listing.h"
#include "emulator/emulated_adapter.h"
#include "listed_ports.h"
#include "ravonelctl_run.h"
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include "test_registry.h"

using namespace ravonel;

// Runs ravonelctl as a child process against one emulated adapter that all slots share, except
// listingFromData, which calls the listing code directly on made-up data. Qt Test runs the slots
// in the order declared, and that order matters: portsAsTheUserRunsIt expects the adapter to have
// handled no command yet, so it must stay ahead of deviceOption, whose probes talk to it.
class TestRavonelctlPorts : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void listingFromData();
    void portsAsTheUserRunsIt();
    void deviceOption_data();
    void deviceOption();

private:
    // Each child works in dir_ and has its configuration folder there; the env entries are
    // appended to that setting.
    test::ChildRun run(const QStringList& args, const QStringList& env = {});

    QTemporaryDir dir_;
    emulator::EmulatedAdapter adapter_;
};

void TestRavonelctlPorts::initTestCase()
{
    QVERIFY(dir_.isValid());
    // A failure here ends the whole class: Qt Test runs no further slot once initTestCase has
    // failed.
    QVERIFY2(adapter_.start(), qPrintable(adapter_.errorString()));
}

test::ChildRun TestRavonelctlPorts::run(const QStringList& args, const QStringList& env)
{
    test::ChildOptions options;
    options.workDir = dir_.path();
    options.withoutDisplay = true;
    // Keeps the settings of whoever runs the suite out of the result. The file that
    // portsAsTheUserRunsIt writes under config/ is the one its child reads.
    options.environment = QStringList{"XDG_CONFIG_HOME=" + dir_.filePath("config")} + env;
    return test::runRavonelctl(args, options);
}

void TestRavonelctlPorts::listingFromData()
{
    QTemporaryDir dir;
    const QString cable = test::standInDevice(dir.path(), "ttyUSB0", "usb-Maker_Cable_A1-if00-port0");
    const QString byId = dir.filePath("usb-Maker_Cable_A1-if00-port0");
    // Strings from a device's firmware cannot break the line or steer the terminal.
    const test::ListedPorts catalogue({{cable, byId, "USB \"Serial\"\nPort", "Maker\x1b[2J", "A1\\B"}});
    link::PortMap map;
    map.setPath(2, byId);
    // A path cannot forge a second COM line or steer the terminal.
    map.setPath(3, "/tmp/a\nCOM4=/dev/ttyS9 present\x1b]0;t\x07\\");

    const cli::PortListing listing = cli::listPorts(map, catalogue);
    // One assignment for each of COM1 to COM9, so COMn sits at index n-1 and COM2 is at index 1.
    QCOMPARE(listing.assignments.size(), 9);
    QVERIFY(listing.assignments[1].present);
    QCOMPARE(listing.devices.size(), 1);
    const QStringList lines = cli::formatPortListing(listing);
    // Nine COM lines and one device line, which makes the device lines[9]. A newline let through
    // from either hostile string would push the count past 10.
    QCOMPARE(lines.size(), 10);
    QCOMPARE(lines[1], "COM2=" + byId + " present");
    // The newline becomes \x0a, escape \x1b and bell \x07, and a backslash is doubled so that an
    // escape cannot be confused with literal text. The forged COM4 text therefore stays inside
    // COM3's line.
    QCOMPARE(lines[2], "COM3=/tmp/a\\x0aCOM4=/dev/ttyS9 present\\x1b]0;t\\x07\\\\ absent");
    // Inside the quoted fields the quote character is escaped too, so a device's string cannot
    // close its own field early.
    QCOMPARE(lines[9], byId + " system=" + cable
                           + " description=\"USB \\\"Serial\\\"\\x0aPort\" maker=\"Maker\\x1b[2J\" serial=\"A1\\\\B\"");

    // --json carries the same listing, the device's strings as they are.
    const QJsonObject json = QJsonDocument::fromJson(QJsonDocument(cli::jsonOfPortListing(listing)).toJson()).object();
    QCOMPARE(json.value("COM2").toObject().value("path").toString(), byId);
    QVERIFY(json.value("COM2").toObject().value("present").toBool());
    // The map was given no path for COM1, so this is the default: COMn leads to /dev/ttyS(n-1).
    QCOMPARE(json.value("COM1").toObject().value("path").toString(), QStringLiteral("/dev/ttyS0"));
    const QJsonObject device = json.value("devices").toArray().at(0).toObject();
    QCOMPARE(device.value("path").toString(), byId);
    QCOMPARE(device.value("system").toString(), cable);
    // JSON escapes the newline and the quotes by its own rules, so parsing gives back the original
    // string and not the \x0a form of the text listing.
    QCOMPARE(device.value("description").toString(), QStringLiteral("USB \"Serial\"\nPort"));
    QCOMPARE(device.value("maker").toString(), QStringLiteral("Maker\x1b[2J"));
}

void TestRavonelctlPorts::portsAsTheUserRunsIt()
{
    QDir(dir_.path()).mkpath("config/ravonel");
    // COM2 is set in this file alone. COM3 is set here and in the child's environment, where the
    // environment must win. COM4 comes from the option, and COM1 and COM9 keep their defaults.
    QSettings file(dir_.filePath("config/ravonel/ravonel-setup.conf"), QSettings::IniFormat);
    file.setValue("ports/COM2", adapter_.slavePath());
    file.setValue("ports/COM3", "/dev/ttyUSB0");
    // QSettings holds changes in memory, and this object is still alive when the child starts, so
    // without the sync the child might find no file.
    file.sync();

    const test::ChildRun child =
        run({"--com", "4=/nonexistent/tty", "ports"}, {"RAVONEL_COM3=" + dir_.filePath("absent")});

    QCOMPARE(child.exitCode, 0);
    const QStringList lines = child.outLines();
    // At least nine and not exactly nine: serial devices present on the machine add lines after
    // the COM lines.
    QVERIFY2(lines.size() >= 9, qPrintable(child.outText()));
    // Only the start is compared here and for COM9, since whether /dev/ttyS0 or /dev/ttyS8 is
    // present depends on the machine.
    QVERIFY(lines[0].startsWith("COM1=/dev/ttyS0 "));
    QCOMPARE(lines[1], "COM2=" + adapter_.slavePath() + " present");
    QCOMPARE(lines[2], "COM3=" + dir_.filePath("absent") + " absent");
    QCOMPARE(lines[3], QStringLiteral("COM4=/nonexistent/tty absent"));
    QVERIFY(lines[8].startsWith("COM9=/dev/ttyS8 "));
    // ports opens no device.
    QCOMPARE(adapter_.commandsHandled(), 0);
}

// For exit code 0 the output column is the expected start of standard output; for other codes it
// is a text that standard error must contain.
void TestRavonelctlPorts::deviceOption_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("output");
    // The path exists by now because Qt Test runs initTestCase before it asks for any rows.
    const QString pty = adapter_.slavePath();
    QTest::newRow("probe on the device") << QStringList{"--device", pty, "probe"} << 0
                                         << "port=1 outcome=answered baud=230400 deviceState=1 echo=1 verbose=1";
    // COM1 leads to a path that does not exist, so an answer can only come through --device.
    QTest::newRow("over the port file and --com")
        << QStringList{"--com", "1=/nonexistent", "--device=" + pty, "probe"} << 0 << "port=1 outcome=answered";
    // --port does not replace the device here but adds a second adapter. One answers and the other
    // does not, which gives exit code 1.
    QTest::newRow("with --port 2: two adapters, COM2 absent")
        << QStringList{"--device", pty, "--port", "2", "probe"} << 1 << "1 of 2 adapters did not succeed";
    // Exit code 2 stands for a command line that is refused, as against 1 for an adapter that did
    // not succeed.
    QTest::newRow("without a path") << QStringList{"probe", "--device"} << 2 << "missing value after '--device'";
    QTest::newRow("ports takes no argument") << QStringList{"ports", "extra"} << 2 << "unexpected argument";
}

void TestRavonelctlPorts::deviceOption()
{
    QFETCH(QStringList, args);
    QFETCH(int, exitCode);
    QFETCH(QString, output);
    // The port file asks for port 3, yet the rows that succeed report port=1: --device takes
    // precedence over the remembered port.
    QFile portFile(dir_.filePath("COMPORT.DAT"));
    QVERIFY(portFile.open(QIODevice::WriteOnly));
    portFile.write("3\r\n");
    portFile.close();

    const test::ChildRun child = run(args);

    QCOMPARE(child.exitCode, exitCode);
    if (exitCode == 0)
        QVERIFY2(child.outText().startsWith(output), qPrintable(child.outText()));
    else
        QVERIFY2(child.errText().contains(output), qPrintable(child.errText()));
}

RAVONEL_TEST_GUILESS_MAIN(TestRavonelctlPorts)
#include "tst_ravonelctl_ports.moc"
