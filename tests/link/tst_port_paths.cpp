// Which device each COM number leads to: the command line, the environment,
// the user's settings file and the default, and the serial devices present.
#include "link/port_map.h"
#include "link/port_settings.h"
#include "link/serial_port_catalogue.h"
#include "listed_ports.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <sys/stat.h>
#include "test_registry.h"

using namespace ravonel;
using namespace ravonel::link;

class TestPortPaths : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void precedence_data();
    void precedence();
    void rememberedPortsRoundTrip();
    void unsafeSettingsFile_data();
    void unsafeSettingsFile();
    void deviceOption_data();
    void deviceOption();
    void stablePath();
    void presence();

private:
    // Lives as long as the test object, so the settings folder is there for all the tests and is
    // removed at the end.
    QTemporaryDir config_;
};

void TestPortPaths::initTestCase()
{
    QVERIFY(config_.isValid());
    // Must come before the first settings path is asked for: the tests delete and rewrite that
    // file, which would otherwise be the one of the user running them.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(config_.path()));
    // A RAVONEL_COM variable inherited from the caller's shell would win over the settings file
    // and the default, and spoil the expected paths.
    for (int n = 1; n <= 9; ++n)
        qunsetenv(qPrintable(QStringLiteral("RAVONEL_COM%1").arg(n)));
}

void TestPortPaths::precedence_data()
{
    QTest::addColumn<QString>("option");
    QTest::addColumn<QString>("environment");
    QTest::addColumn<QString>("remembered");
    QTest::addColumn<QString>("expected");
    // COM numbers count from 1 and ttyS devices from 0, so COM3 defaults to /dev/ttyS2.
    QTest::newRow("nothing: the default") << "" << "" << "" << "/dev/ttyS2";
    QTest::newRow("settings file") << "" << "" << "/dev/ttyUSB0" << "/dev/ttyUSB0";
    QTest::newRow("environment over file") << "" << "/dev/ttyACM0" << "/dev/ttyUSB0" << "/dev/ttyACM0";
    QTest::newRow("option over environment") << "/dev/pts/4" << "/dev/ttyACM0" << "/dev/ttyUSB0" << "/dev/pts/4";
    QTest::newRow("option over file") << "/dev/pts/4" << "" << "/dev/ttyUSB0" << "/dev/pts/4";
    QTest::newRow("relative entry in file ignored") << "" << "" << "ttyUSB0" << "/dev/ttyS2";
}

void TestPortPaths::precedence()
{
    QFETCH(QString, option);
    QFETCH(QString, environment);
    QFETCH(QString, remembered);
    QFETCH(QString, expected);
    const QString file = userSettingsFilePath();
    // The entry written for the row before would otherwise still be remembered in this one.
    QFile::remove(file);
    if (!remembered.isEmpty()) {
        // The block matters: QSettings writes its changes to disk at the latest when it is
        // destroyed, which happens before PortMap::forUser reads the file.
        QSettings raw(file, QSettings::IniFormat);
        raw.setValue(QStringLiteral("ports/COM3"), remembered);
    }
    if (!environment.isEmpty())
        qputenv("RAVONEL_COM3", environment.toUtf8());
    PortMap map = PortMap::forUser();
    // The map has taken the variable in by now. Clearing it before the first check keeps a failing
    // row from handing it on to the next.
    qunsetenv("RAVONEL_COM3");
    QStringList args;
    if (!option.isEmpty())
        args << QStringLiteral("--com") << QStringLiteral("3=") + option;
    // Options are applied to the finished map, which is how "--com 3=/dev/pts/4" overrides both
    // the environment and the file.
    QVERIFY(takeComOptions(args, map, nullptr));

    QCOMPARE(map.pathFor(3), expected);
    // A setting for COM3 leaves its neighbour at the default.
    QCOMPARE(map.pathFor(4), QStringLiteral("/dev/ttyS3"));
}

void TestPortPaths::rememberedPortsRoundTrip()
{
    QCOMPARE(userSettingsFilePath(), config_.filePath("ravonel/ravonel-setup.conf"));
    QFile::remove(userSettingsFilePath());
    // With the folder gone too, rememberPort has to create both it and the file, so the
    // permissions checked below are its own doing.
    QDir(config_.filePath("ravonel")).removeRecursively();
    // Under umask 022 a plainly created folder would be 0755 and a file 0644. The check can
    // therefore pass only if the code narrows the rights itself.
    const mode_t umaskBefore = ::umask(022);
    QVERIFY(rememberPort(1, QStringLiteral("/dev/serial/by-id/usb-Maker_Cable_A1-if00-port0")));
    ::umask(umaskBefore);
    // The user's settings are private: folder 0700, file 0600; a file made
    // readable by others is tightened at the next write.
    QCOMPARE(QFileInfo(config_.filePath("ravonel")).permissions() & 0x0077, QFileDevice::Permissions());
    // Qt keeps permissions as hex digits for owner, user, group and others, so 0x0077 picks out
    // the rights of group and others.
    QCOMPARE(QFileInfo(userSettingsFilePath()).permissions() & 0x0077, QFileDevice::Permissions());
    // 0x6644 is mode 0644 in this notation: read and write for the owner, read for group and
    // others.
    QVERIFY(QFile::setPermissions(userSettingsFilePath(), QFileDevice::Permissions(0x6644)));
    QVERIFY(rememberPort(9, QStringLiteral("/dev/ravonel")));
    QCOMPARE(QFileInfo(userSettingsFilePath()).permissions() & 0x0077, QFileDevice::Permissions());
    QVERIFY(rememberPort(1, QStringLiteral("/dev/ttyUSB1"))); // replaces
    // Numbers end at 9 and paths must be absolute; a refused call returns false and leaves no
    // entry, as the final comparison shows.
    QVERIFY(!rememberPort(10, QStringLiteral("/dev/ttyUSB1")));
    QVERIFY(!rememberPort(2, QStringLiteral("relative")));

    // The help window's QSettings in the same file keeps its own entries.
    QSettings raw(userSettingsFilePath(), QSettings::IniFormat);
    raw.setValue(QStringLiteral("helpGeometry"), QByteArray("xyz"));
    // Writes the geometry out now, so that readRememberedPorts below reads a file holding both
    // kinds of entry.
    raw.sync();
    QCOMPARE(raw.value(QStringLiteral("ports/COM1")).toString(), QStringLiteral("/dev/ttyUSB1"));
    const QMap<int, QString> expected{{1, QStringLiteral("/dev/ttyUSB1")}, {9, QStringLiteral("/dev/ravonel")}};
    QCOMPARE(readRememberedPorts(), expected);
}

void TestPortPaths::unsafeSettingsFile_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("fifo") << "fifo";
    QTest::newRow("directory") << "directory";
    QTest::newRow("huge file") << "huge";
}

void TestPortPaths::unsafeSettingsFile()
{
    QFETCH(QString, kind);
    QTemporaryDir dir;
    const QString file = dir.filePath("ravonel-setup.conf");
    if (kind == "fifo") {
        // Nobody has the FIFO open for writing, so a plain blocking open for reading would hang
        // the test here.
        QCOMPARE(::mkfifo(QFile::encodeName(file).constData(), 0600), 0);
    } else if (kind == "directory") {
        QVERIFY(QDir(dir.path()).mkdir("ravonel-setup.conf"));
    } else {
        QFile huge(file);
        QVERIFY(huge.open(QIODevice::WriteOnly));
        QVERIFY(huge.write("[ports]\nCOM1=/dev/ttyUSB0\n") > 0);
        // Grows the file to 64 MiB behind a valid COM1 entry. An empty result therefore means the
        // whole file was refused, not that its beginning was read and the rest dropped.
        QVERIFY(huge.resize(64 << 20));
    }
    // Neither blocks on the FIFO nor loads the huge file; nothing written.
    QVERIFY(readRememberedPorts(file).isEmpty());
    QVERIFY(!rememberPort(1, QStringLiteral("/dev/ttyUSB0"), file));
    // An unusable settings file does not stop the map from being built; COM1 falls back to its
    // default.
    QCOMPARE(PortMap::forUser(file).pathFor(1), QStringLiteral("/dev/ttyS0"));
}

void TestPortPaths::deviceOption_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<bool>("given");
    QTest::addColumn<QString>("com1");
    QTest::newRow("separate") << QStringList{"--device", "/dev/ttyUSB0", "probe"} << true << true << "/dev/ttyUSB0";
    // Both options name COM1. The test takes --com first and --device second, so /a is replaced by
    // /dev/ravonel.
    QTest::newRow("joined, over --com") << QStringList{"--com", "1=/a", "--device=/dev/ravonel"} << true << true
                                        << "/dev/ravonel";
    QTest::newRow("absent") << QStringList{"probe"} << true << false << "/dev/ttyS0";
    // The last column stays empty in the failing rows, because the path is compared only when the
    // call succeeds.
    QTest::newRow("no path") << QStringList{"probe", "--device"} << false << false << "";
    QTest::newRow("empty path") << QStringList{"--device="} << false << false << "";
}

void TestPortPaths::deviceOption()
{
    QFETCH(QStringList, args);
    QFETCH(bool, ok);
    QFETCH(bool, given);
    QFETCH(QString, com1);
    PortMap map;
    QVERIFY(takeComOptions(args, map, nullptr));
    bool deviceGiven = false;
    QString error;
    QCOMPARE(takeDeviceOption(args, map, &deviceGiven, &error), ok);
    // Tells "not given" from "given": an absent option succeeds with the flag still false, and so
    // does a failed one leave it false.
    QCOMPARE(deviceGiven, given);
    if (ok) {
        QCOMPARE(map.pathFor(1), com1);
        // The option is taken out of the arguments, leaving the command, such as "probe", for
        // whoever parses them next.
        QVERIFY(!args.contains("--device"));
    } else {
        QVERIFY(error.contains("--device"));
    }
}

void TestPortPaths::stablePath()
{
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir("by-id"));
    const QString device = test::standInDevice(dir.path(), "ttyUSB0");
    test::standInDevice(dir.path(), "ttyUSB1");
    const QString byId = dir.filePath("by-id");
    QVERIFY(QFile::link("../ttyUSB1", byId + "/usb-Other_Cable-if00-port0"));
    QVERIFY(QFile::link("../ttyUSB0", byId + "/usb-Maker_Cable_A1-if00-port0"));

    QCOMPARE(stablePathFor(device, byId), byId + "/usb-Maker_Cable_A1-if00-port0");
    // No link leads to ttyACM0, and below there is no folder to search; in both cases the path
    // comes back unchanged.
    QCOMPARE(stablePathFor(dir.filePath("ttyACM0"), byId), dir.filePath("ttyACM0"));
    QCOMPARE(stablePathFor(device, dir.filePath("no-such-dir")), device);
}

void TestPortPaths::presence()
{
    QTemporaryDir dir;
    const QString device = test::standInDevice(dir.path(), "ttyUSB0", "ravonel");
    const QString alias = dir.filePath("ravonel");
    const QList<SerialPortEntry> present{{device, device, {}, {}, {}}};

    QVERIFY(isPresent(device, present));
    QVERIFY(isPresent(alias, present)); // a symbolic link to it
    QVERIFY(!isPresent(dir.filePath("ttyUSB9"), present));
    // The same device as above, but with an empty list: for a serial device the list decides.
    QVERIFY(!isPresent(device, {}));
    // A pseudo-terminal is there though no list of serial devices holds it.
    const QString terminal = QFile::symLinkTarget("/proc/self/fd/0");
    // Standard input may be a pipe or a file when the tests run unattended, so this check is made
    // only on a real pseudo-terminal.
    if (terminal.startsWith("/dev/pts/"))
        QVERIFY(isPresent(terminal, {}));
    // The path's form alone is not enough: a pseudo-terminal that does not exist is not present.
    QVERIFY(!isPresent(QStringLiteral("/dev/pts/999999"), {}));
}

RAVONEL_TEST_GUILESS_MAIN(TestPortPaths)
#include "tst_port_paths.moc"
