/*
 * Runs readAllSettings against a scripted adapter and checks both ends: the command lines that
 * reached the port, and the record and ReadFailure that came back. The adapter answers from its
 * fields when a line arrives, so the ROM text, values, bodies and failing commands are set before
 * the read. Framing goes through rig.frame, which keeps adapter and exchange in agreement. Where a
 * stored value must be told from an untouched one, the record is first filled with old values.
 */
#include "expected_queries.h"
#include "settings/read_settings.h"
#include "settings/rom_gate.h"
#include "settings_rig.h"
#include <QTest>
#include "test_registry.h"

using namespace ravonel::settings;
using namespace ravonel::test;

namespace {
using Reason = ReadFailure::Reason;

// The registers a read fills for this ROM version, by name.
QStringList registersOf(float romVersion)
{
    QStringList names;
    for (const SettingKey& key : entriesInReadOrder(romVersion))
        names << registerName(key);
    return names;
}
} // namespace

// Steps and progress count different things here. A step can cover several queries, as &Z105 and
// &Z219 both fail with step 8, while progress advances by one for each query answered.
class TestReadAllSettings : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The versions lie on and just below the points where the set of queries can change: 1.09 and
    // 1.10, 1.49 and 1.50, 1.59 and 1.60. "V1.1" and "V1.10" must give the same number and so the
    // same queries.
    void querySequence_data()
    {
        QTest::addColumn<QByteArray>("romText");
        QTest::addColumn<float>("version");
        QTest::newRow("1.09") << QByteArray("ROM Version V1.09") << 1.09f;
        QTest::newRow("1.1") << QByteArray("ROM Version V1.1") << 1.1f;
        QTest::newRow("1.10") << QByteArray("ROM Version V1.10") << 1.1f;
        QTest::newRow("1.49") << QByteArray("ROM Version V1.49") << 1.49f;
        QTest::newRow("1.50") << QByteArray("ROM Version V1.50") << 1.5f;
        QTest::newRow("1.59") << QByteArray("ROM Version V1.59") << 1.59f;
        QTest::newRow("1.60") << QByteArray("ROM Version V1.60") << 1.6f;
        QTest::newRow("2.00") << QByteArray("ROM Version V2.00") << 2.0f;
        // The V of "Version" stands before the mark in the other rows as well; here a digit
        // follows it too. The version must come from the V in front of 1.50, not from the 9.
        QTest::newRow("older text before the mark") << QByteArray("Version 9 V1.50") << 1.5f;
    }
    void querySequence()
    {
        QFETCH(QByteArray, romText);
        QFETCH(float, version);
        const qsizetype queries = expectedQueries(version).size();
        SettingsRig rig;
        rig.frame(true, true);
        rig.adapter.romText = romText;
        DeviceSettings settings;
        ReadFailure failure;
        QList<QPair<int, int>> progress;
        QVERIFY(readAllSettings(rig.exchange, settings, &failure,
                                [&progress](int done, int total) { progress.append({done, total}); }));
        QCOMPARE(failure.reason, Reason::None);
        // QCOMPARE compares floats with a relative tolerance of about 1 in 100000, which absorbs
        // rounding in the parsed number and still separates 1.09 from 1.10.
        QCOMPARE(settings.romVersion, version);
        QCOMPARE(settings.romText, QString::fromLatin1(romText));
        QCOMPARE(rig.port.lines, expectedQueries(version));
        QCOMPARE(rig.port.lines.size(), queries);
        // One report per query answered, each counting against the version's total.
        QCOMPARE(progress.size(), queries);
        for (int i = 0; i < progress.size(); ++i)
            QCOMPARE(progress.at(i), qMakePair(i + 1, int(queries)));
    }

    void romTextWithoutMark_data()
    {
        QTest::addColumn<QByteArray>("romText");
        QTest::newRow("no V") << QByteArray("ROM 1.50");
        QTest::newRow("lower-case v only") << QByteArray("rom version v1.50");
        QTest::newRow("empty") << QByteArray();
    }
    // The version decides which registers are asked for, so without it the read ends after ATI3.
    // The text itself is stored before the mark is looked for, hence the new romText beside the
    // old romVersion.
    void romTextWithoutMark()
    {
        QFETCH(QByteArray, romText);
        SettingsRig rig;
        rig.adapter.romText = romText;
        rig.frame(false, true);
        DeviceSettings settings;
        // Set beforehand so that a version overwritten with 0 or a partly parsed number would show
        // in the last comparison.
        settings.romVersion = 1.6f;
        ReadFailure failure;
        QVERIFY(!readAllSettings(rig.exchange, settings, &failure));
        QCOMPARE(rig.port.lines, QByteArrayList{"ATI3"});
        QCOMPARE(failure.reason, Reason::NoVersionMark);
        QCOMPARE(failure.step, 1);
        QCOMPARE(failure.query, QStringLiteral("ATI3"));
        QCOMPARE(settings.romText, QString::fromLatin1(romText));
        QCOMPARE(settings.romVersion, 1.6f);
    }

    // Replies of each kind of register land in their entry, framed in each
    // of the adapter's four ways.
    void values_data()
    {
        QTest::addColumn<QByteArray>("reg");
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<QString>("stored");
        // Adds each case twice, once per framing. The framing has no column of its own: it stands
        // at the end of the row's tag, where values() looks for it, so the two strings and that
        // check must change together.
        const auto row = [](const char* reg, const char* value, const char* stored) {
            for (const char* framing : {"echo, words", "no echo, digits"})
                QTest::addRow("%s %s, %s", reg, value, framing) << QByteArray(reg) << QByteArray(value)
                                                                << QString::fromLatin1(stored);
        };
        row("$D2", "1", "1");
        // Blanks around a number are dropped, whereas the text register $Y0 below keeps them.
        row("$D3", " 1 ", "1");
        row("&D", "2", "2");
        row("&H2", "0", "0");
        row("&Z105", "123/45", "123|45");
        // Without a slash the whole value is the address, and the subaddress is emptied rather
        // than left at its old text.
        row("&Z105", "123", "123|");
        row("&Z105", "", "|");
        // The first slash separates the pair; a later one stays in the subaddress, so 1/2/3
        // becomes 1 and 2/3.
        row("&Z105", "1/2/3", "1|2/3");
        row("&Z219", "0312345678", "0312345678|");
        row("$A1", "2", "2");
        // Just the first character counts for $A1: 12 gives 1. Compare $N9 below, where 10 is read
        // whole. An empty $A1 gives 0 and the read goes on, while an empty $A21 stops it in
        // unreadableValues.
        row("$A1", "12", "1");
        row("$A1", "", "0");
        row("$B13", "1", "1");
        row("$A5", "1", "1");
        row("$B6", "1", "1");
        row("C2", "2", "2");
        row("#ZA", "111/22", "111|22");
        row("#ZB", "", "|");
        row("#Z", "9/8", "9|8");
        // The name holds one backslash, doubled for C++, and its slash belongs to the name; it
        // does not make the register a pair.
        row("\\T1/2*", "2", "2");
        row("\\T2/1*", "1", "1");
        row("$D11", "0311112222", "0311112222");
        row("$M4", "30", "30");
        row("$D8", "5", "5");
        row("$Z5", "4", "4");
        row("$Z1", "5/6", "5|6");
        row("$Y0", " 12 ", " 12 ");
        // A text register keeps its leading zero, which a number would lose.
        row("$E3", "0120", "0120");
        row("$E0", "1", "1");
        row("$E1", "0120111", "0120111");
        row("$N21", "3", "3");
        row("$B22", " 7 ", "7");
        // $N22 accepts a decimal part and stores 2 for 2.5, but a letter, as in 1a, makes the
        // value unreadable.
        row("$N22", "2.5", "2");
        row("$N5", "1", "1");
        row("$N6", "1", "1");
        row("$N9", "10", "10");
        row("$N9", "7", "7");
    }
    void values()
    {
        QFETCH(QByteArray, reg);
        QFETCH(QByteArray, value);
        QFETCH(QString, stored);
        SettingsRig rig;
        // One flag sets both halves of the framing. "no echo, digits" does not end in "echo,
        // words", so it gives neither echo nor word codes.
        const bool echo = QByteArray(QTest::currentDataTag()).endsWith("echo, words");
        rig.frame(echo, echo);
        rig.adapter.values[reg] = value;
        DeviceSettings settings;
        // A fresh record holds 0 in its numbers, so without this the rows that expect 0 or an
        // empty pair would pass even if nothing had been stored.
        fillWithOldValues(settings);
        QVERIFY(readAllSettings(rig.exchange, settings));
        QCOMPARE(entryText(settings, reg.constData()), stored);
    }

    // Each number register's reply goes to its own entry and to no other.
    void everyNumberInItsOwnEntry()
    {
        // One read per number register, each with a fresh rig and record. The scripted register
        // answers 1 and the others the adapter's default 0, so a value that lands in the wrong
        // entry, or in two, is found by the inner loop.
        const QList<SettingKey> keys = entriesInReadOrder(1.6f);
        for (const SettingKey& key : keys) {
            if (!std::holds_alternative<NumberKey>(key))
                continue;
            const QString name = registerName(key);
            SettingsRig rig;
            // &D gets 1 as well, though planApply lets it take just 0 or 2: the read stores what
            // the adapter sends and does not hold it to the register's range.
            rig.adapter.values[name.toLatin1()] = "1";
            DeviceSettings settings;
            QVERIFY(readAllSettings(rig.exchange, settings));
            for (const SettingKey& other : keys) {
                if (const auto* n = std::get_if<NumberKey>(&other))
                    QVERIFY2(settings.number(*n) == (other == key ? 1 : 0),
                             qPrintable(name + QStringLiteral(" read, ") + registerName(other) + QStringLiteral(" set")));
            }
        }
    }

    // Each text and address register's reply goes to its own entry.
    void everyTextInItsOwnEntry()
    {
        // A single read is enough because each value is derived from its register's name and so
        // differs from the others. $D11 answers "7" and the hex of its name, 724443131. Hex digits
        // hold no slash, so a pair's subaddress must come out empty.
        SettingsRig rig;
        const QList<SettingKey> keys = entriesInReadOrder(1.6f);
        for (const SettingKey& key : keys) {
            if (!std::holds_alternative<NumberKey>(key))
                rig.adapter.values[registerName(key).toLatin1()] = "7" + registerName(key).toLatin1().toHex();
        }
        DeviceSettings settings;
        QVERIFY(readAllSettings(rig.exchange, settings));
        for (const SettingKey& key : keys) {
            const QString sent = QStringLiteral("7") + QString::fromLatin1(registerName(key).toLatin1().toHex());
            if (const auto* t = std::get_if<TextKey>(&key))
                QCOMPARE(settings.text(*t), sent);
            else if (const auto* a = std::get_if<AddressKey>(&key))
                QCOMPARE(settings.address(*a), (AddressPair{sent, QString()}));
        }
    }

    // Blanks at either end and the backslash are part of the identification texts and are stored
    // unchanged; the blank after 1.50 must not disturb the version either.
    void identification()
    {
        SettingsRig rig;
        rig.frame(true, false);
        rig.adapter.romText = "ROM Version V1.50 ";
        rig.adapter.productName = " TA-128 \\ plus ";
        DeviceSettings settings;
        QVERIFY(readAllSettings(rig.exchange, settings));
        QCOMPARE(settings.romText, QStringLiteral("ROM Version V1.50 "));
        QCOMPARE(settings.romVersion, 1.5f);
        QCOMPARE(settings.productName, QStringLiteral(" TA-128 \\ plus "));
    }

    // ERROR to "AT$M1?" on 1.10: $D11 before it is set, everything from it on
    // keeps the old values, and nothing more is asked.
    void failureInTheMiddle()
    {
        // Checks the record on both sides of the failing query: what was answered before it is
        // stored at once, with no rollback when a later query fails.
        SettingsRig rig;
        rig.frame(true, true);
        rig.adapter.romText = "ROM Version V1.10";
        rig.adapter.values["$D11"] = "0311112222";
        rig.adapter.values["\\T2/1*"] = "1";
        rig.adapter.failing.insert("AT$M1?");
        DeviceSettings settings;
        fillWithOldValues(settings);
        ReadFailure failure;
        int lastDone = 0;
        QVERIFY(!readAllSettings(rig.exchange, settings, &failure, [&lastDone](int done, int) { lastDone = done; }));

        QCOMPARE(failure.reason, Reason::QueryFailed);
        QCOMPARE(failure.step, 16);
        // The zero-based index of the failed query equals the number of queries answered before
        // it. That is why it serves as the last progress count, and why the lines sent are the
        // first failed + 1.
        const qsizetype failed = expectedQueries(1.1f).indexOf("AT$M1?");
        QCOMPARE(lastDone, failed); // the failed query is not counted as done
        QCOMPARE(failure.query, QStringLiteral("AT$M1?"));
        QCOMPARE(rig.port.lines, expectedQueries(1.1f).mid(0, failed + 1));
        QCOMPARE(rig.port.lines.last(), QByteArray("AT$M1?"));

        QCOMPARE(entryText(settings, "$D11"), QStringLiteral("0311112222"));
        QCOMPARE(entryText(settings, "\\T2/1*"), QStringLiteral("1"));
        // Nothing is scripted for this register, so the adapter's default 0 arrives; it has
        // replaced "old|old", which shows the entry was reached.
        QCOMPARE(entryText(settings, "&Z219"), QStringLiteral("0|"));
        // Taken from the 1.60 list although the adapter reports 1.10, so that registers the older
        // ROM lacks are also checked to have kept their old values.
        const QStringList later = registersOf(1.6f).mid(registersOf(1.6f).indexOf(QStringLiteral("$M1")));
        for (const QString& name : later) {
            const QString old = std::holds_alternative<NumberKey>(*keyForRegister(name)) ? QStringLiteral("-99")
                : std::holds_alternative<TextKey>(*keyForRegister(name))             ? QStringLiteral("old")
                                                                                      : QStringLiteral("old|old");
            QCOMPARE(entryText(settings, *keyForRegister(name)), old);
        }
    }

    // Pairs a query with the step its failure must report. The numbers follow the groups of the
    // read rather than its single queries, so a register moved to another group changes the step
    // here.
    void failedQueries_data()
    {
        QTest::addColumn<QByteArray>("query");
        QTest::addColumn<int>("step");
        QTest::newRow("ROM version") << QByteArray("ATI3") << 1;
        QTest::newRow("product name") << QByteArray("ATI4") << 2;
        QTest::newRow("listing") << QByteArray("AT$N0") << 5;
        QTest::newRow("last speed dial") << QByteArray("AT&Z219?") << 8;
        QTest::newRow("TEL2 option") << QByteArray("AT$B13?") << 9;
        QTest::newRow("data port address") << QByteArray("AT#Z?") << 12;
        QTest::newRow("forwarding destination") << QByteArray("AT$Y2?") << 20;
        QTest::newRow("third i-number") << QByteArray("AT$E3?") << 21;
        QTest::newRow("i-number service") << QByteArray("AT$E0?") << 22;
        QTest::newRow("last register") << QByteArray("AT$B22?") << 24;
    }
    void failedQueries()
    {
        QFETCH(QByteArray, query);
        QFETCH(int, step);
        // The error code comes once as a word without echo and once as a digit behind the echo.
        // These are the two framings values() does not use.
        for (const bool verbose : {true, false}) {
            SettingsRig rig;
            rig.frame(!verbose, verbose);
            rig.adapter.failing.insert(query);
            ReadFailure failure;
            DeviceSettings settings;
            QVERIFY(!readAllSettings(rig.exchange, settings, &failure));
            QCOMPARE(failure.reason, Reason::QueryFailed);
            QCOMPARE(failure.exchange, ravonel::link::ExchangeFailure::ErrorReply);
            QCOMPARE(failure.step, step);
            QCOMPARE(failure.query, QString::fromLatin1(query));
            const QByteArrayList expected = expectedQueries(1.6f);
            // The list ends with the failed query, so neither a repeat of it nor a further query
            // may reach the port.
            QCOMPARE(rig.port.lines, expected.mid(0, expected.indexOf(query) + 1));
        }
    }

    void silentAdapterFails()
    {
        SettingsRig rig;
        // Replaces the responder the rig's constructor installed. The line arrives with its CR
        // here, unlike the keys of failing and bodies. The reply to $D3 has its information line
        // but no final code, so the exchange runs into its time limit on the virtual clock.
        rig.port.respond = [&rig](const QByteArray& line) {
            return line == "AT$D3?\r" ? QByteArray("\r\nAT$D3 = 1\r\n") : rig.adapter.reply(line);
        };
        ReadFailure failure;
        DeviceSettings settings;
        QVERIFY(!readAllSettings(rig.exchange, settings, &failure));
        QCOMPARE(failure.step, 4);
        QCOMPARE(failure.reason, Reason::QueryFailed);
        QCOMPARE(failure.exchange, ravonel::link::ExchangeFailure::NoReply);
        // The 1 did arrive, but without a final code it must not be stored; the entry still holds
        // the 0 of a fresh record.
        QCOMPARE(settings.number({NumberReg::PreferredPort}), qint16(0));
    }

    // A value that cannot be taken apart stops the read; it is not stored,
    // except the address of a pair taken before its subaddress failed.
    void unreadableValues_data()
    {
        // Each body replaces the information line entirely, while the final code still reports
        // success: the exchange works and just the taking apart fails. Column stored is what the
        // entry must hold afterwards.
        QTest::addColumn<QByteArray>("query");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("step");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("stored");
        QTest::newRow("empty strict number") << QByteArray("AT$A21?") << QByteArray("\r\nAT$A21 = \r\n") << 24
                                             << "$A21" << "-99";
        QTest::newRow("letter in a strict number") << QByteArray("AT$N22?") << QByteArray("\r\nAT$N22 = 1a\r\n")
                                                   << 24 << "$N22" << "-99";
        // Numbers are held in 16 signed bits, -32768 to 32767. 40000 here and -32769 in the next
        // row must be refused, not wrapped into another value.
        QTest::newRow("number above the range") << QByteArray("AT$D3?") << QByteArray("\r\nAT$D3 = 40000\r\n") << 4
                                                << "$D3" << "-99";
        QTest::newRow("number below the range") << QByteArray("AT$M5?") << QByteArray("\r\nAT$M5 = -32769\r\n")
                                                << 16 << "$M5" << "-99";
        QTest::newRow("empty line body") << QByteArray("AT$D2?") << QByteArray() << 3 << "$D2" << "-99";
        QTest::newRow("short text body") << QByteArray("AT$Y1?") << QByteArray("\r\nAT$Y1 =") << 20 << "$Y1"
                                         << "old";
        QTest::newRow("empty pair body") << QByteArray("AT#ZB?") << QByteArray() << 11 << "#ZB" << "old|old";
        // The address 12 ends at the slash and is stored; the subaddress has no line end after it
        // and fails, so its old text remains.
        QTest::newRow("pair: subaddress fails") << QByteArray("AT&Z105?") << QByteArray("\r\nAT&Z105 = 12/") << 8
                                                << "&Z105" << "12|old";
        // fillWithOldValues does not touch productName, so the expected empty text is that of a
        // fresh record.
        QTest::newRow("empty product name body") << QByteArray("ATI4") << QByteArray() << 2 << "productName"
                                                 << "";
    }
    void unreadableValues()
    {
        QFETCH(QByteArray, query);
        QFETCH(QByteArray, body);
        QFETCH(int, step);
        QFETCH(QString, entry);
        QFETCH(QString, stored);
        SettingsRig rig;
        rig.adapter.bodies[query] = body;
        DeviceSettings settings;
        fillWithOldValues(settings);
        ReadFailure failure;
        QVERIFY(!readAllSettings(rig.exchange, settings, &failure));
        QCOMPARE(failure.reason, Reason::ValueUnreadable);
        QCOMPARE(failure.step, step);
        QCOMPARE(failure.query, QString::fromLatin1(query));
        QCOMPARE(failure.entry, entry);
        QCOMPARE(rig.port.lines.last(), query);
        // productName is a field of the record and not a register entry, so it has no key to look
        // up and is compared directly.
        if (entry == QStringLiteral("productName"))
            QCOMPARE(settings.productName, stored);
        else
            QCOMPARE(entryText(settings, *keyForRegister(entry)), stored);
    }

    // The value of a body without its find text is whatever the arithmetic
    // gives; the read goes on.
    void bodyWithoutFindText()
    {
        // The same kind of mismatch ends in two ways: $D2 takes 0 and the read continues, and the
        // later $A21 stops it. The old -99 proves that the 0 was stored.
        SettingsRig rig;
        rig.adapter.bodies["AT$D2?"] = "\r\nAT$D9 = 1\r\n";
        rig.adapter.bodies["AT$A21?"] = "\r\nAT$A23 = 1\r\n";
        DeviceSettings settings;
        fillWithOldValues(settings);
        ReadFailure failure;
        QVERIFY(!readAllSettings(rig.exchange, settings, &failure));
        QCOMPARE(entryText(settings, "$D2"), QStringLiteral("0"));
        QCOMPARE(failure.entry, QStringLiteral("$A21")); // " " is no strict number
    }

    // Reading an older adapter after a newer one leaves the registers the
    // older one lacks as they were.
    void olderRomKeepsWhatItLacks()
    {
        // Both reads share one record and one adapter; the second must change what 1.09 has and
        // leave the rest.
        SettingsRig rig;
        rig.adapter.values["$M7"] = "20";
        rig.adapter.values["$E3"] = "0123";
        rig.adapter.values["$D2"] = "1";
        DeviceSettings settings;
        QVERIFY(readAllSettings(rig.exchange, settings));

        rig.adapter.romText = "ROM Version V1.09";
        // All three values change, so a query sent for a lacking register would show: $M7 would
        // become 30 instead of staying 20. $D2 exists on 1.09 and does follow.
        rig.adapter.values["$M7"] = "30";
        rig.adapter.values["$E3"] = "0456";
        rig.adapter.values["$D2"] = "0";
        QVERIFY(readAllSettings(rig.exchange, settings));
        QCOMPARE(settings.romVersion, 1.09f);
        QCOMPARE(entryText(settings, "$D2"), QStringLiteral("0"));
        QCOMPARE(entryText(settings, "$M7"), QStringLiteral("20"));
        QCOMPARE(entryText(settings, "$E3"), QStringLiteral("0123"));
        // The gate is judged by the record's current romVersion, so after the second read it is
        // closed although values from the newer ROM remain in the record.
        QVERIFY(!romAtLeast(settings, RomGate::V110));
    }

    // Step and query are the same in each row, so the rows differ by reason alone; the entry's
    // name appears just in the text for an unreadable value.
    void failureDescription_data()
    {
        QTest::addColumn<int>("reason");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("expected");
        QTest::newRow("query") << int(Reason::QueryFailed) << ""
                               << "step 16 (AT$M1?): the adapter did not answer the query with success";
        QTest::newRow("mark") << int(Reason::NoVersionMark) << ""
                              << "step 16 (AT$M1?): the ROM version text holds no \"V\"";
        QTest::newRow("value") << int(Reason::ValueUnreadable) << "$M1"
                               << "step 16 (AT$M1?): the value of $M1 in the reply cannot be taken apart";
    }
    void failureDescription()
    {
        QFETCH(int, reason);
        QFETCH(QString, entry);
        QFETCH(QString, expected);
        // Filled by position: reason, step, query, entry. Reordering these members of ReadFailure
        // would break this line.
        QCOMPARE(describeReadFailure({static_cast<Reason>(reason), 16, QStringLiteral("AT$M1?"), entry}), expected);
    }
};

RAVONEL_TEST_GUILESS_MAIN(TestReadAllSettings)
#include "tst_read_all_settings.moc"
