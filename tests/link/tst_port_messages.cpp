/*
 * Checks the exact words a user reads when a port cannot be opened, and the hints drawn from the
 * state of the modem lines. The tests hand made-up access rights, paths and line states to the
 * describing functions and compare what comes back, so they need no serial device and no
 * particular user or group on the machine. Two of the tests are table-driven: Qt Test runs the
 * _data method first, then the method of the same name once for each row.
 */
#include "link/modem_lines.h"
#include "link/port_error.h"
#include <QTest>
#include "test_registry.h"

using namespace ravonel;
using link::LineHint;

// The test tables store cells by meta type, so addColumn and QFETCH need both types known to Qt;
// the list column builds on the one for LineHint.
Q_DECLARE_METATYPE(ravonel::link::ModemLines)
Q_DECLARE_METATYPE(ravonel::link::LineHint)

class TestPortMessages : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void permissionDeniedHintsAtTheGroupOnlyWhereJoiningHelps_data();
    void permissionDeniedHintsAtTheGroupOnlyWhereJoiningHelps();
    void devicePathIsPrintedEscaped();
    void modemLinesTellWhatTheySay_data();
    void modemLinesTellWhatTheySay();
};

void TestPortMessages::permissionDeniedHintsAtTheGroupOnlyWhereJoiningHelps_data()
{
    QTest::addColumn<unsigned>("mode");
    QTest::addColumn<bool>("inGroup");
    QTest::addColumn<QString>("expected");
    // Mode 0660 lets the group read and write, so joining it would help this user. With 0600 the
    // group has no rights, and the message gives the facts instead of the advice.
    QTest::newRow("not in the group that may use it")
        << 0660u << false
        << "/dev/ttyUSB0: permission denied; add your user to the group 'uucp' (sudo usermod -aG uucp $USER) and log in again";
    QTest::newRow("in the group already")
        << 0660u << true << "/dev/ttyUSB0: permission denied (owner root, group uucp, mode 0660)";
    QTest::newRow("the group may not use it either")
        << 0600u << false << "/dev/ttyUSB0: permission denied (owner root, group uucp, mode 0600)";
}

void TestPortMessages::permissionDeniedHintsAtTheGroupOnlyWhereJoiningHelps()
{
    QFETCH(unsigned, mode);
    QFETCH(bool, inGroup);
    QFETCH(QString, expected);
    const link::DeviceAccess access{.owner = "root", .group = "uucp", .mode = mode, .userInGroup = inGroup};
    QCOMPARE(link::describeDeniedAccess(QStringLiteral("/dev/ttyUSB0"), access), expected);
    // When nothing is known about the device's owner and mode, the message stops after the
    // refusal.
    QCOMPARE(link::describeDeniedAccess(QStringLiteral("/dev/ttyUSB0"), std::nullopt),
             QStringLiteral("/dev/ttyUSB0: permission denied"));
}

// A device path is the user's input (--device, the settings file): it can
// neither break the line nor steer the terminal.
void TestPortMessages::devicePathIsPrintedEscaped()
{
    // ESC becomes \x1b, BEL \x07 and the newline \x0a, while the printable "]2;x" between them
    // stays as it is.
    QCOMPARE(link::describePortError(link::PortError::NoSuchDevice, QStringLiteral("/dev/tty\x1b]2;x\a\n")),
             QStringLiteral("/dev/tty\\x1b]2;x\\x07\\x0a: no such device"));
}

void TestPortMessages::modemLinesTellWhatTheySay_data()
{
    QTest::addColumn<link::ModemLines>("lines");
    QTest::addColumn<QList<LineHint>>("hints");
    QTest::newRow("adapter ready") << link::ModemLines{.cts = true, .dsr = true} << QList<LineHint>{};
    QTest::newRow("CTS low") << link::ModemLines{.cts = false, .dsr = true} << QList<LineHint>{LineHint::CtsLow};
    // The order of the hints counts here, because comparing two lists compares them element by
    // element.
    QTest::newRow("nothing switched on")
        << link::ModemLines{.cts = false, .dsr = false} << QList<LineHint>{LineHint::CtsLow, LineHint::DsrLow};
    // DSR low is reported only together with CTS low; with CTS high the expected list is empty.
    QTest::newRow("DSR alone says nothing") << link::ModemLines{.cts = true, .dsr = false} << QList<LineHint>{};
    QTest::newRow("in a data call")
        << link::ModemLines{.cts = true, .dsr = true, .cd = true} << QList<LineHint>{LineHint::CarrierUp};
}

void TestPortMessages::modemLinesTellWhatTheySay()
{
    QFETCH(link::ModemLines, lines);
    QFETCH(QList<LineHint>, hints);
    QCOMPARE(link::lineHints(lines), hints);
    if (hints.contains(LineHint::CtsLow))
        QCOMPARE(link::describeLineHint(LineHint::CtsLow),
                 QStringLiteral("CTS is low: the adapter may be off, or the cable does not carry RTS/CTS"));
}

RAVONEL_TEST_APPLESS_MAIN(TestPortMessages)
#include "tst_port_messages.moc"
