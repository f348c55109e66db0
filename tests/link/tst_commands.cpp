/*
 * Checks the exact text of the AT commands and the way COM port numbers are turned into device
 * paths. The command strings are built while the table is filled and then only compared, so no
 * port is opened. For the paths, takeComOptions takes the --com options out of an argument list
 * and enters them in a PortMap, while PortMap::fromEnvironment reads them from variables. In both
 * ways an absolute path is kept as given and a relative one is joined to the working directory.
 */
#include "link/commands.h"
#include "link/port_map.h"
#include <QDir>
#include <QTest>
#include "test_registry.h"

using namespace ravonel::link;

class TestCommands : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void builds_data();
    void builds();
    void portMap_data();
    void portMap();
    void relativePathFromEnvironment();
};

void TestCommands::builds_data()
{
    QTest::addColumn<QString>("built");
    QTest::addColumn<QString>("expected");
    // clang-format off
    QTest::newRow("identify")          << cmd::identifyRom()                           << "ATI3";
    QTest::newRow("product")           << cmd::identifyProduct()                       << "ATI4";
    QTest::newRow("data port listing") << cmd::listDataPort()                          << "AT$N0";
    QTest::newRow("store")             << cmd::storeSettings()                         << "AT$S";
    QTest::newRow("factory")           << cmd::restoreFactorySettings()                << "AT&F";
    QTest::newRow("download mode")     << cmd::enterDownloadMode()                     << "AT&#Q6";
    // query() puts AT in front of the name and a question mark behind it, so callers pass the bare
    // name.
    QTest::newRow("query")             << cmd::query("$D2")                            << "AT$D2?";
    // The doubled backslash is C++ spelling: one backslash is sent, and the slash and the star
    // pass through unchanged.
    QTest::newRow("query backslash")   << cmd::query("\\T1/2*")                        << "AT\\T1/2*?";
    QTest::newRow("last charge")       << cmd::lastCharge(2)                           << "AT\\Y2";
    QTest::newRow("accumulated")       << cmd::accumulatedCharge(0)                    << "AT\\C00";
    QTest::newRow("clear accumulated") << cmd::clearAccumulatedCharge(1)               << "AT\\C11";
    QTest::newRow("log")               << cmd::readLog()                               << "AT\\H0";
    QTest::newRow("clear log")         << cmd::clearLog()                              << "AT%Z";
    // clang-format on
}

void TestCommands::builds()
{
    QFETCH(QString, built);
    QFETCH(QString, expected);
    QCOMPARE(built, expected);
}

void TestCommands::portMap_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("com2");
    QTest::addColumn<QStringList>("left");
    // COM numbers start at 1 and ttyS numbers at 0, so COM2 is /dev/ttyS1 unless an option says
    // otherwise. Arguments that are not --com stay in the list.
    QTest::newRow("default") << QStringList{"probe"} << true << "/dev/ttyS1" << QStringList{"probe"};
    QTest::newRow("separate") << QStringList{"--com", "2=/dev/pts/7", "probe"} << true << "/dev/pts/7" << QStringList{"probe"};
    // The value is split at its first "=" only: 2 is the port and /tmp/x=y the path, which may
    // hold further equals signs.
    QTest::newRow("joined") << QStringList{"probe", "--com=2=/tmp/x=y"} << true << "/tmp/x=y" << QStringList{"probe"};
    // A repeated port is no error, the later path replaces the earlier one, and both options leave
    // the list.
    QTest::newRow("last wins") << QStringList{"--com", "2=/a", "--com", "2=/b"} << true << "/b" << QStringList{};
    // Both 0 and 10 are refused as port numbers, even with a usable path.
    QTest::newRow("port 0") << QStringList{"--com", "0=/a"} << false << "" << QStringList{};
    QTest::newRow("port 10") << QStringList{"--com", "10=/a"} << false << "" << QStringList{};
    // An empty path is an error and does not mean a return to the default.
    QTest::newRow("no path") << QStringList{"--com", "2="} << false << "" << QStringList{};
    QTest::newRow("missing value") << QStringList{"--com"} << false << "" << QStringList{};
    // A relative path means the working directory, never /dev.
    QTest::newRow("relative") << QStringList{"--com", "2=adapter"} << true << QDir::current().filePath("adapter")
                              << QStringList{};
    // The file name ttyS0 must not draw the path to /dev: the result is sub/ttyS0 below the
    // working directory.
    QTest::newRow("relative below") << QStringList{"--com=2=sub/ttyS0"} << true
                                    << QDir::current().filePath("sub/ttyS0") << QStringList{};
}

void TestCommands::portMap()
{
    // QFETCH makes a local copy, which takeComOptions then shortens in place.
    QFETCH(QStringList, args);
    QFETCH(bool, ok);
    QFETCH(QString, com2);
    QFETCH(QStringList, left);
    PortMap map;
    QString error;
    QCOMPARE(takeComOptions(args, map, &error), ok);
    // The error text is set exactly when the call fails, so a caller can rely on having something
    // to show.
    QCOMPARE(error.isEmpty(), ok);
    // After a failure neither the map nor the remaining arguments are looked at, so no promise is
    // tested for them.
    if (ok) {
        QCOMPARE(map.pathFor(2), com2);
        QCOMPARE(args, left);
        // Setting COM2 must leave COM1 at its default.
        QCOMPARE(map.pathFor(1), QStringLiteral("/dev/ttyS0"));
    }
}

void TestCommands::relativePathFromEnvironment()
{
    qputenv("RAVONEL_COM3", "adapter");
    qputenv("RAVONEL_COM4", "/dev/pts/9");
    const PortMap map = PortMap::fromEnvironment();
    // The variables are removed before the comparisons, because a failing QCOMPARE leaves the
    // function at once and would let them reach later tests. The map must therefore hold its paths
    // from the moment it is built.
    qunsetenv("RAVONEL_COM3");
    qunsetenv("RAVONEL_COM4");
    QCOMPARE(map.pathFor(3), QDir::current().filePath("adapter"));
    QCOMPARE(map.pathFor(4), QStringLiteral("/dev/pts/9"));
}

RAVONEL_TEST_GUILESS_MAIN(TestCommands)
#include "tst_commands.moc"
