/*
 * Checks that a DeviceSettings value turns into key=value lines in a fixed order, with line ends
 * and backslashes inside a value escaped. Data-driven tests cover the escaping and the version
 * text on their own, then the order of the entries for four ROM versions against expectedEntries.
 * The last test fills one object by hand and reads the finished lines, so it sees escaping,
 * version text and order together in the output of listSettings.
 */
#include "expected_queries.h"
#include "settings/settings_listing.h"
#include <QTest>
#include "test_registry.h"

using namespace ravonel::settings;

class TestSettingsListing : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void escaping_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("escaped");
        QTest::newRow("plain") << "ROM Version V1.50" << "ROM Version V1.50";
        QTest::newRow("empty") << "" << "";
        QTest::newRow("CR LF") << "a\r\nb" << "a\\r\\nb";
        QTest::newRow("backslash") << "a\\b" << "a\\\\b";
        // A backslash already in the text is doubled, so backslash and n come out as two
        // backslashes and n and can't be confused with an escaped line feed.
        QTest::newRow("backslash before n") << "\\n" << "\\\\n";
        QTest::newRow("blanks and = kept") << " a = b " << " a = b ";
        // fromLatin1 maps each byte to the code point of the same number; a plain literal would be
        // read as UTF-8, where 0x83 can't start a character.
        QTest::newRow("8-bit text kept") << QString::fromLatin1("\x83\x65") << QString::fromLatin1("\x83\x65");
    }
    void escaping()
    {
        QFETCH(QString, value);
        QFETCH(QString, escaped);
        QCOMPARE(escapeValue(value), escaped);
    }

    void romVersionText_data()
    {
        QTest::addColumn<float>("version");
        QTest::addColumn<QString>("text");
        QTest::newRow("0") << 0.0f << "0";
        QTest::newRow("1.1") << 1.1f << "1.1";
        QTest::newRow("1.09") << 1.09f << "1.09";
        QTest::newRow("1.5") << 1.5f << "1.5";
        QTest::newRow("2") << 2.0f << "2";
    }
    void romVersionText()
    {
        QFETCH(float, version);
        QFETCH(QString, text);
        QCOMPARE(formatRomVersion(version), text);
    }

    // The listing names the entries in the order the read fills them, and
    // only those the ROM version has.
    void readOrder_data()
    {
        QTest::addColumn<float>("version");
        QTest::newRow("1.09") << 1.09f;
        QTest::newRow("1.10") << 1.1f;
        QTest::newRow("1.50") << 1.5f;
        QTest::newRow("1.60") << 1.6f;
    }
    void readOrder()
    {
        QFETCH(float, version);
        DeviceSettings settings;
        // Only romVersion is set, so the compared keys rest on the version and not on a filled-in
        // value.
        settings.romVersion = version;
        QCOMPARE(ravonel::test::listingKeys(listSettings(settings)), ravonel::test::expectedEntries(version));
    }

    void lines()
    {
        DeviceSettings settings;
        settings.romText = QStringLiteral("ROM Version V1.50");
        settings.romVersion = 1.5f;
        settings.productName = QStringLiteral("TA\\128\r\n");
        settings.number({NumberReg::CalledSubaddress, 2}) = 1;
        settings.number({NumberReg::INumberIncoming, 0}) = -7;
        settings.text({TextReg::SubscriberNumber}) = QStringLiteral("03 1111");
        settings.address({AddressReg::SpeedDial, 1, 5}) = {QStringLiteral("123"), QStringLiteral("45")};
        settings.address({AddressReg::OwnAddress, 0}) = {QString(), QStringLiteral("9\r")};
        // The text is stored, yet $E3 must stay out of the listing at 1.5: the version decides,
        // not whether the entry holds something.
        settings.text({TextReg::INumberText, 3}) = QStringLiteral("not read on 1.50");

        const QStringList lines = listSettings(settings);
        QCOMPARE(lines.mid(0, 5), (QStringList{"romText=ROM Version V1.50", "romVersion=1.5",
                                               "productName=TA\\\\128\\r\\n", "$D2=0", "$D3=0"}));
        for (const char* expected : {"$B13=1", "$N22=-7", "$D11=03 1111", "&Z105.address=123",
                                     "&Z105.subaddress=45", "&Z100.address=", "#Z.address=", "#Z.subaddress=9\\r"})
            QVERIFY2(lines.contains(QString::fromLatin1(expected)), expected);
        // A pair takes two neighbouring lines, address first.
        QCOMPARE(lines.indexOf(QStringLiteral("&Z105.subaddress=45")),
                 lines.indexOf(QStringLiteral("&Z105.address=123")) + 1);
        QVERIFY(!lines.filter(QStringLiteral("$E3")).size());
        QCOMPARE(lines.last(), QStringLiteral("$B22=0"));
    }
};

RAVONEL_TEST_GUILESS_MAIN(TestSettingsListing)
#include "tst_settings_listing.moc"
