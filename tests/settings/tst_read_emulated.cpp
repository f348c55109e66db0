#include "emulated_peer.h"
#include "expected_queries.h"
#include "settings/read_settings.h"
#include "settings_rig.h"
#include <QTest>
#include "test_registry.h"

using namespace ravonel;
using namespace ravonel::settings;
using ravonel::test::entryText;
using ravonel::test::expectedQueries;

namespace {
// The program's serial stack on the emulated adapter's line, the port open
// and set up, on a clock ten times faster than real time (pauses of 5 ms, a
// silence limit of about a second). The handshake is left out: it is not
// under test, and a ROM text without "V" would not pass it; the link flags
// are set to the adapter's framing instead.
struct EmulatedRig : test::LinkRig<test::EmulatedPeer> {
    explicit EmulatedRig(const emulator::Config& config) : LinkRig(config, 10.0)
    {
        ready = adapter.isServing() && open(230400);
        exchange.setFraming({.echo = config.echo, .wordCodes = config.codes == emulator::CodeMode::Word});
    }

    // The command lines the adapter received once it has answered count of them.
    QByteArrayList trace(int count)
    {
        adapter.waitForCommands(count, 2000);
        return adapter.commandLines();
    }

    // The same once the reader is done, with one more command sent after it:
    // the line keeps its order, so whatever the reader sent after its last
    // expected command would stand before the mark.
    static constexpr const char* mark = "AT$S";
    QByteArrayList traceThenMark(int count)
    {
        exchange.sendCommand(QString::fromLatin1(mark));
        return trace(count + 1);
    }

    bool ready = false;
};

// The adapter's register in the form the record holds it.
QString heldForm(const SettingKey& key, const QByteArray& value)
{
    if (!std::holds_alternative<AddressKey>(key))
        return QString::fromLatin1(value);
    const qsizetype slash = value.indexOf('/');
    return slash < 0 ? QString::fromLatin1(value) + u'|'
                     : QString::fromLatin1(value.left(slash)) + u'|' + QString::fromLatin1(value.mid(slash + 1));
}
} // namespace

class TestReadEmulated : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The queries in the adapter's trace per ROM version, and every value
    // read equal to the adapter's own.
    void sequencePerRomVersion_data()
    {
        QTest::addColumn<QByteArray>("romText");
        QTest::addColumn<bool>("echo");
        QTest::addColumn<bool>("words");
        QTest::newRow("1.09") << QByteArray("ROM Version V1.09") << true << true;
        QTest::newRow("1.1") << QByteArray("ROM Version V1.1") << false << true;
        QTest::newRow("1.50") << QByteArray("ROM Version V1.50") << true << false;
        QTest::newRow("1.60") << QByteArray("ROM Version V1.60") << false << false;
    }
    void sequencePerRomVersion()
    {
        QFETCH(QByteArray, romText);
        QFETCH(bool, echo);
        QFETCH(bool, words);
        emulator::Config config;
        config.romText = romText;
        config.echo = echo;
        config.codes = words ? emulator::CodeMode::Word : emulator::CodeMode::Digit;
        EmulatedRig rig(config);
        QVERIFY2(rig.ready, qPrintable(rig.adapter.errorString()));

        DeviceSettings settings;
        ReadFailure failure;
        QVERIFY2(readAllSettings(rig.exchange, settings, &failure), qPrintable(describeReadFailure(failure)));
        const QByteArrayList expected = expectedQueries(settings.romVersion);
        QCOMPARE(rig.trace(int(expected.size())), expected);

        QCOMPARE(settings.romText, QString::fromLatin1(romText));
        QCOMPARE(settings.productName, QString::fromLatin1(config.productName));
        for (const SettingKey& key : entriesInReadOrder(settings.romVersion)) {
            const std::optional<QByteArray> value = rig.adapter.registerValue(registerName(key).toLatin1());
            QVERIFY2(value, qPrintable(registerName(key)));
            QCOMPARE(entryText(settings, key), heldForm(key, *value));
        }
    }

    void romTextWithoutMarkStopsAfterIdentification()
    {
        emulator::Config config;
        config.romText = "ROM 1.50";
        EmulatedRig rig(config);
        QVERIFY2(rig.ready, qPrintable(rig.adapter.errorString()));
        DeviceSettings settings;
        ReadFailure failure;
        QVERIFY(!readAllSettings(rig.exchange, settings, &failure));
        QCOMPARE(failure.reason, ReadFailure::Reason::NoVersionMark);
        QCOMPARE(rig.traceThenMark(1), (QByteArrayList{"ATI3", EmulatedRig::mark}));
    }

    void errorInTheMiddle()
    {
        emulator::Config config;
        config.romText = "ROM Version V1.10";
        config.registerValues["$D11"] = "0311112222";
        config.registerValues["$D8"] = "7";
        config.errorOn.insert("AT$M1?");
        EmulatedRig rig(config);
        QVERIFY2(rig.ready, qPrintable(rig.adapter.errorString()));
        DeviceSettings settings;
        test::fillWithOldValues(settings);
        ReadFailure failure;
        QVERIFY(!readAllSettings(rig.exchange, settings, &failure));
        QCOMPARE(failure.reason, ReadFailure::Reason::QueryFailed);
        QCOMPARE(failure.step, 16);
        QCOMPARE(failure.query, QStringLiteral("AT$M1?"));

        const int upToTheFailure = int(expectedQueries(1.1f).indexOf("AT$M1?")) + 1;
        QCOMPARE(rig.traceThenMark(upToTheFailure), expectedQueries(1.1f).mid(0, upToTheFailure) << EmulatedRig::mark);
        QCOMPARE(entryText(settings, "$D11"), QStringLiteral("0311112222"));
        for (const char* later : {"$M1", "$M7", "$D5", "$D8", "$Z5"})
            QCOMPARE(entryText(settings, later), QStringLiteral("-99"));
        QCOMPARE(entryText(settings, "$Z0"), QStringLiteral("old|old"));
        QCOMPARE(entryText(settings, "$Y2"), QStringLiteral("old"));
    }
};

RAVONEL_TEST_GUILESS_MAIN(TestReadEmulated)
#include "tst_read_emulated.moc"
