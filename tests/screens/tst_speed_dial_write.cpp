/*
 * Checks WriteSpeedDials, which sends one port's twenty speed dial rows to the adapter, and
 * firstRowWithoutAddress, which finds a row with a subaddress but no address. FakeRows takes the
 * place of the screen and Rig that of the adapter; both append to the same QStringList, so one
 * comparison covers the reads, the commands and their order. The write tests fill the settings
 * with old values and the fake with new ones, run the procedure, then compare log and entries.
 */
#include "link_fixture.h"
#include "screens/speed_dial_write.h"
#include "settings/device_settings.h"
#include <QTest>
#include <array>
#include "test_registry.h"

using namespace ravonel;
using settings::AddressKey;
using settings::AddressPair;
using settings::AddressReg;

namespace {

constexpr int rowCount = 20;

// The screen's rows as plain values; every read goes to the log that also
// receives every command line.
class FakeRows final : public screens::SpeedDialControls {
public:
    explicit FakeRows(QStringList& log) : log_(log) {}

    QString address(int row) const override
    {
        log_ << QStringLiteral("read Text1_%1").arg(row);
        return rows[row].address;
    }
    QString subaddress(int row) const override
    {
        log_ << QStringLiteral("read Text2_%1").arg(row);
        return rows[row].subaddress;
    }

    std::array<AddressPair, rowCount> rows{};

private:
    QStringList& log_;
};

// An adapter that answers OK, or ERROR to the n-th command (from 1).
struct Rig {
    Rig()
    {
        fixture.exchange.verboseEnabled = true;
        // The lambda keeps the address of this Rig, so a Rig must stay where it was built and not
        // be copied.
        fixture.port.respond = [this](const QByteArray& line) {
            // The last byte, the line's terminator, is cut so that the log holds the bare command
            // text.
            log << QStringLiteral("send ") + QString::fromLatin1(line.chopped(1));
            // Counted before the comparison, so the first command is number 1 and the default
            // failAt of 0 matches none.
            ++commands;
            return commands == failAt ? QByteArray("\r\nERROR\r\n") : QByteArray("\r\nOK\r\n");
        };
    }

    AddressPair& entry(int port, int row) { return settings.address(AddressKey{AddressReg::SpeedDial, port, row}); }

    test::LinkFixture fixture;
    settings::DeviceSettings settings;
    QStringList log;
    FakeRows controls{log};
    int commands = 0;
    int failAt = 0;
};

QString row2(int row)
{
    // Two digits with a leading zero: 5 gives 05, 12 gives 12.
    return QStringLiteral("%1").arg(row, 2, 10, QLatin1Char('0'));
}

} // namespace

class TestSpeedDialWrite : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void eachRowIsStoredJustBeforeItsCommand_data();
    void eachRowIsStoredJustBeforeItsCommand();
    void failureStopsAtTheFailedRow_data();
    void failureStopsAtTheFailedRow();
    void firstRowWithoutAddress_data();
    void firstRowWithoutAddress();
};

void TestSpeedDialWrite::eachRowIsStoredJustBeforeItsCommand_data()
{
    QTest::addColumn<int>("port");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("subaddress");
    QTest::addColumn<QString>("command");

    const QString longAddress = QStringLiteral("0123456789").repeated(4).left(32);
    const QString longSubaddress = QStringLiteral("9876543210").repeated(2).left(19);
    QTest::newRow("TEL1 row 5, address") << 1 << 5 << "123" << "" << "AT&Z105=123";
    QTest::newRow("TEL1 row 5, address and subaddress") << 1 << 5 << "123" << "45" << "AT&Z105=123/45";
    // An empty pair goes out as #, not as an empty value.
    QTest::newRow("TEL1 row 5, empty") << 1 << 5 << "" << "" << "AT&Z105=#";
    QTest::newRow("TEL2 row 12") << 2 << 12 << "99" << "" << "AT&Z212=99";
    QTest::newRow("TEL2 row 0, longest") << 2 << 0 << longAddress << longSubaddress
                                         << "AT&Z200=" + longAddress + "/" + longSubaddress;
    // The row check keeps this form from being sent by the screen; the
    // procedure itself sends what it is given.
    QTest::newRow("TEL1 row 19, subaddress alone") << 1 << 19 << "" << "7" << "AT&Z119=/7";
}

void TestSpeedDialWrite::eachRowIsStoredJustBeforeItsCommand()
{
    QFETCH(int, port);
    QFETCH(int, row);
    QFETCH(QString, address);
    QFETCH(QString, subaddress);
    QFETCH(QString, command);
    Rig rig;
    // Every entry starts non-empty, so the nineteen rows left empty in the controls must visibly
    // clear theirs.
    for (int r = 0; r < rowCount; ++r) {
        rig.entry(port, r) = {QStringLiteral("555"), QStringLiteral("1")};
        // 3 - port is the other port (1 gives 2, 2 gives 1); its entries must come through
        // untouched.
        rig.entry(3 - port, r) = {QStringLiteral("444"), QString()};
    }
    rig.controls.rows[row] = {address, subaddress};

    QVERIFY(screens::WriteSpeedDials(rig.fixture.exchange, rig.settings, port, rig.controls));

    QStringList expected;
    for (int r = 0; r < rowCount; ++r) {
        const QString line = r == row ? command : QStringLiteral("AT&Z%1%2=#").arg(port).arg(row2(r));
        expected << QStringLiteral("read Text1_%1").arg(r) << QStringLiteral("read Text2_%1").arg(r)
                 << QStringLiteral("send ") + line;
    }
    QCOMPARE(rig.log, expected);
    for (int r = 0; r < rowCount; ++r) {
        QCOMPARE(rig.entry(port, r), rig.controls.rows[r]);
        // The extra parentheses keep the comma inside the braces from splitting the macro's
        // arguments.
        QCOMPARE(rig.entry(3 - port, r), (AddressPair{QStringLiteral("444"), QString()}));
    }
}

void TestSpeedDialWrite::failureStopsAtTheFailedRow_data()
{
    QTest::addColumn<int>("failAt"); // the command that fails, from 1
    QTest::newRow("row 00") << 1;
    QTest::newRow("row 12") << 13;
    QTest::newRow("row 19") << 20;
}

void TestSpeedDialWrite::failureStopsAtTheFailedRow()
{
    QFETCH(int, failAt);
    Rig rig;
    rig.failAt = failAt;
    for (int r = 0; r < rowCount; ++r) {
        rig.entry(1, r) = {QStringLiteral("111"), QStringLiteral("2")};
        // Each row gets its own number, row 12 for example 912, so a value stored in the wrong row
        // would show.
        rig.controls.rows[r] = {QStringLiteral("9%1").arg(row2(r)), QString()};
    }

    QVERIFY(!screens::WriteSpeedDials(rig.fixture.exchange, rig.settings, 1, rig.controls));

    QCOMPARE(rig.commands, failAt);
    // Command 13 is row 12, as rows count from 0: the last log line must start with send AT&Z112=,
    // with no read after it.
    QVERIFY(rig.log.last().startsWith(QStringLiteral("send AT&Z1%1=").arg(row2(failAt - 1))));
    for (int r = 0; r < rowCount; ++r) {
        // The failed row counts as stored, because its entry is written before its command goes
        // out: with failAt 13, rows 0 to 12 are new and rows 13 to 19 keep 111 and 2.
        const AddressPair expected = r < failAt ? rig.controls.rows[r] : AddressPair{QStringLiteral("111"), QStringLiteral("2")};
        QCOMPARE(rig.entry(1, r), expected);
    }
}

void TestSpeedDialWrite::firstRowWithoutAddress_data()
{
    QTest::addColumn<QList<int>>("subaddressOnly"); // rows with a subaddress and no address
    QTest::addColumn<int>("reported");              // -1: none
    QTest::newRow("none") << QList<int>{} << -1;
    QTest::newRow("row 7") << QList<int>{7} << 7;
    // Listed out of order to show that the lowest row number wins, not the order of filling.
    QTest::newRow("rows 3 and 7: the first") << QList<int>{7, 3} << 3;
    QTest::newRow("row 00") << QList<int>{0} << 0;
    QTest::newRow("row 19") << QList<int>{19} << 19;
}

void TestSpeedDialWrite::firstRowWithoutAddress()
{
    QFETCH(QList<int>, subaddressOnly);
    QFETCH(int, reported);
    QStringList log;
    FakeRows rows(log);
    // Rows with an address alone, both parts, or nothing at all are sound.
    rows.rows[1] = {QStringLiteral("123"), QString()};
    rows.rows[2] = {QStringLiteral("123"), QStringLiteral("45")};
    for (const int row : subaddressOnly)
        rows.rows[row] = {QString(), QStringLiteral("45")};
    const std::optional<int> found = screens::firstRowWithoutAddress(rows);
    // -1 is no row number, so it can stand for an empty result.
    QCOMPARE(found.value_or(-1), reported);
}

RAVONEL_TEST_GUILESS_MAIN(TestSpeedDialWrite)
#include "tst_speed_dial_write.moc"
