/*
 * Checks the keyed settings record from three sides: its initial contents, the mapping between
 * keys and register names in both directions, and the separation of its storage slots. The data
 * tables pass keys as plain integers, and makeKey turns them back into the key variant. The full
 * list of keys comes from the read plan, so the tests of contents and separation reach the entries
 * that plan names.
 */
#include "settings/device_settings.h"
#include "settings/read_plan.h"
#include <QSet>
#include <QTest>
#include "test_registry.h"

using namespace ravonel::settings;

namespace {
// Unscoped, so the values can serve directly as case labels for the int kind in makeKey.
enum Kind { Number, Text, Address };

// A key takes only the parts its kind has: a number ignores row, a text ignores port and an
// address uses both. A table row can leave the unused part at 0.
SettingKey makeKey(int kind, int reg, int port, int row)
{
    switch (kind) {
    case Number:
        return NumberKey{static_cast<NumberReg>(reg), port};
    case Text:
        return TextKey{static_cast<TextReg>(reg), row};
    // Any kind other than Number and Text becomes an address, so a new kind needs a case of its
    // own.
    default:
        return AddressKey{static_cast<AddressReg>(reg), port, row};
    }
}

// Every entry of the record: what an adapter of the newest ROM fills.
QList<SettingKey> allEntries()
{
    return entriesInReadOrder(99.0f);
}
} // namespace

class TestDeviceSettings : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void startsEmpty()
    {
        const DeviceSettings settings;
        QVERIFY(settings.romText.isEmpty());
        QVERIFY(settings.productName.isEmpty());
        QCOMPARE(settings.romVersion, 0.0f);
        for (const SettingKey& key : allEntries()) {
            if (const auto* n = std::get_if<NumberKey>(&key))
                QCOMPARE(settings.number(*n), qint16(0));
            else if (const auto* t = std::get_if<TextKey>(&key))
                QVERIFY(settings.text(*t).isEmpty());
            else
                QCOMPARE(settings.address(std::get<AddressKey>(key)), AddressPair());
        }
    }

    void registerNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("reg");
        QTest::addColumn<int>("port");
        QTest::addColumn<int>("row");
        // The name serves both as the row's tag and as the expected register name. Port 0 is the
        // default for registers that have no form per TEL port.
        const auto num = [](const char* name, NumberReg reg, int port = 0) {
            QTest::newRow(name) << QString::fromLatin1(name) << int(Number) << int(reg) << port << 0;
        };
        const auto text = [](const char* name, TextReg reg, int row = 0) {
            QTest::newRow(name) << QString::fromLatin1(name) << int(Text) << int(reg) << 0 << row;
        };
        const auto pair = [](const char* name, AddressReg reg, int port, int row) {
            QTest::newRow(name) << QString::fromLatin1(name) << int(Address) << int(reg) << port << row;
        };
        // The port shows up in different places: as the letter in $A1 and $B1, as the digit in &H1
        // and &H2, and as the first digit in \T1/2*, where the 2 belongs to the register.
        num("$A1", NumberReg::CommunicationClass, 1);
        num("$B1", NumberReg::CommunicationClass, 2);
        num("$A13", NumberReg::CalledSubaddress, 1);
        num("$B10", NumberReg::CalledNumberDialIn, 2);
        num("&H1", NumberReg::ReceiverVolume, 1);
        num("&H2", NumberReg::ReceiverVolume, 2);
        num("\\T1/2*", NumberReg::CallWaiting, 1);
        num("\\T2/1*", NumberReg::CallAcceptance, 2);
        num("C0", NumberReg::CallerNotification, 0);
        num("C2", NumberReg::CallerNotification, 2);
        num("$N5", NumberReg::GlobalIncoming, 0);
        num("$B6", NumberReg::NoSubaddressIncoming, 2);
        num("$N21", NumberReg::OutgoingINumber, 0);
        num("$A22", NumberReg::INumberIncoming, 1);
        num("$D2", NumberReg::PowerFailureRinging);
        num("$D8", NumberReg::SpeakerSwitchTimer);
        num("$Z5", NumberReg::ForwardingAnnouncement);
        num("$N9", NumberReg::NoTrafficTimeout);
        num("&D", NumberReg::ErSignalControl);
        num("$M1", NumberReg::Bacp);
        num("$M7", NumberReg::LinkRemoveThreshold);
        num("$E0", NumberReg::INumberService);
        text("$D11", TextReg::SubscriberNumber);
        // The rows of INumberText begin at 1, since $E0 is the number INumberService; those of
        // ForwardingDestination begin at 0.
        text("$E1", TextReg::INumberText, 1);
        text("$E3", TextReg::INumberText, 3);
        text("$Y0", TextReg::ForwardingDestination, 0);
        text("$Y2", TextReg::ForwardingDestination, 2);
        pair("#Z", AddressReg::OwnAddress, 0, 0);
        pair("#ZA", AddressReg::OwnAddress, 1, 0);
        pair("#ZB", AddressReg::OwnAddress, 2, 0);
        pair("$Z0", AddressReg::ForwardingSource, 0, 0);
        pair("$Z2", AddressReg::ForwardingSource, 0, 2);
        pair("&Z100", AddressReg::SpeedDial, 1, 0);
        // &Z105 is port 1 followed by the two-digit row 05.
        pair("&Z105", AddressReg::SpeedDial, 1, 5);
        pair("&Z219", AddressReg::SpeedDial, 2, 19);
    }
    void registerNames()
    {
        QFETCH(QString, name);
        QFETCH(int, kind);
        QFETCH(int, reg);
        QFETCH(int, port);
        QFETCH(int, row);
        const SettingKey key = makeKey(kind, reg, port, row);
        QVERIFY(isValid(key));
        // Both directions are checked, so a name that is written correctly but looked up as a
        // neighbouring key still fails.
        QCOMPARE(registerName(key), name);
        QVERIFY(keyForRegister(name) == std::optional<SettingKey>(key));
    }

    void keysOutsideTheRecord_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("reg");
        QTest::addColumn<int>("port");
        QTest::addColumn<int>("row");
        // A register is bound to its own set of ports: CommunicationClass exists for 1 and 2 but
        // not for 0, PowerFailureRinging for 0 but not for 1.
        QTest::newRow("$N1: no data port member") << int(Number) << int(NumberReg::CommunicationClass) << 0 << 0;
        QTest::newRow("&H3") << int(Number) << int(NumberReg::ReceiverVolume) << 3 << 0;
        QTest::newRow("$D2 with a port") << int(Number) << int(NumberReg::PowerFailureRinging) << 1 << 0;
        QTest::newRow("$E0 as text") << int(Text) << int(TextReg::INumberText) << 0 << 0;
        QTest::newRow("$E4") << int(Text) << int(TextReg::INumberText) << 0 << 4;
        QTest::newRow("$Y3") << int(Text) << int(TextReg::ForwardingDestination) << 0 << 3;
        QTest::newRow("#Z of port 3") << int(Address) << int(AddressReg::OwnAddress) << 3 << 0;
        QTest::newRow("$Z3") << int(Address) << int(AddressReg::ForwardingSource) << 0 << 3;
        QTest::newRow("&Z0nn") << int(Address) << int(AddressReg::SpeedDial) << 0 << 0;
        // Speed dial rows run from 0 to 19, so 20 and -1 are the nearest values outside.
        QTest::newRow("&Z120") << int(Address) << int(AddressReg::SpeedDial) << 1 << 20;
        QTest::newRow("negative row") << int(Address) << int(AddressReg::SpeedDial) << 1 << -1;
    }
    void keysOutsideTheRecord()
    {
        QFETCH(int, kind);
        QFETCH(int, reg);
        QFETCH(int, port);
        QFETCH(int, row);
        const SettingKey key = makeKey(kind, reg, port, row);
        QVERIFY(!isValid(key));
        // An invalid key gives an empty name, so the result alone tells a caller that there is no
        // such register.
        QVERIFY(registerName(key).isEmpty());
    }

    void namesOutsideTheRecord_data()
    {
        QTest::addColumn<QString>("name");
        // Among these are near misses: the lower-case $a1, the cut-short &Z0, and $D2 with the AT
        // or the question mark of a query line. The lookup has to match the bare name exactly.
        for (const char* name : {"", "$N1", "$A2", "$a1", "&Z120", "&Z0", "$E4", "AT$D2", "$D2?", "$N0", "I3"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }
    void namesOutsideTheRecord()
    {
        QFETCH(QString, name);
        QVERIFY(!keyForRegister(name).has_value());
    }

    // Every entry has a name of its own and a slot of its own: writing each
    // one with a different value leaves every other as written.
    void entriesAreIndependent()
    {
        const QList<SettingKey> keys = allEntries();
        DeviceSettings settings;
        QSet<QString> names;
        for (qsizetype i = 0; i < keys.size(); ++i) {
            const QString name = registerName(keys[i]);
            QVERIFY2(!names.contains(name), qPrintable(name));
            names.insert(name);
            QVERIFY2(keyForRegister(name) == std::optional<SettingKey>(keys[i]), qPrintable(name));
            // Numbers start at 1000, so they differ from each other and from the initial 0; they
            // fit qint16 while the index is at most 31767. The suffixes a and s would reveal a
            // swapped address and subaddress.
            if (const auto* n = std::get_if<NumberKey>(&keys[i]))
                settings.number(*n) = static_cast<qint16>(1000 + i);
            else if (const auto* t = std::get_if<TextKey>(&keys[i]))
                settings.text(*t) = name;
            else
                settings.address(std::get<AddressKey>(keys[i])) = {name + u'a', name + u's'};
        }
        // The second pass has to follow all the writes: checking an entry straight after writing
        // it would miss a later write to the same slot.
        for (qsizetype i = 0; i < keys.size(); ++i) {
            const QString name = registerName(keys[i]);
            if (const auto* n = std::get_if<NumberKey>(&keys[i]))
                QCOMPARE(settings.number(*n), static_cast<qint16>(1000 + i));
            else if (const auto* t = std::get_if<TextKey>(&keys[i]))
                QCOMPARE(settings.text(*t), name);
            else
                QCOMPARE(settings.address(std::get<AddressKey>(keys[i])), (AddressPair{name + u'a', name + u's'}));
        }
    }
};

// The moc output is included below because the Q_OBJECT class is declared in this .cpp file and
// not in a header.
RAVONEL_TEST_GUILESS_MAIN(TestDeviceSettings)
#include "tst_device_settings.moc"
