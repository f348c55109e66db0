// Reading a settings file and checking it against an adapter, before
// anything is written.
#include "settings/read_plan.h"
#include "settings/settings_file.h"
#include "settings/settings_listing.h"
#include "valid_listing.h"
#include <QTest>
#include "test_registry.h"

using namespace ravonel::settings;

namespace {
// Each string becomes one line with its line feed, so a string's place in the list, counted from
// 1, is the line number a FileProblem must report.
QByteArray lines(std::initializer_list<const char*> list)
{
    QByteArray content;
    for (const char* line : list)
        content += QByteArray(line) + '\n';
    return content;
}

// Gives a listing with a filled pair, &Z105 with 0312345678 and 45, and a filled text, so that
// reading it back covers more than empty values. The final line feed closes the last line, which
// join leaves open.
QByteArray fullListing(const QString& romText, float romVersion)
{
    DeviceSettings settings;
    settings.address({AddressReg::SpeedDial, 1, 5}) = {QStringLiteral("0312345678"), QStringLiteral("45")};
    settings.text({TextReg::SubscriberNumber, 0}) = QStringLiteral("0311112222");
    return ravonel::test::validListing(romText, romVersion, settings).join(u'\n').toLatin1() + '\n';
}
} // namespace

// Follows a file along its whole path: readSettingsFile turns the bytes into entries, planApply
// sorts these into writes and skipped ones for a given adapter, and either may refuse with a
// FileProblem. The first judges what the file alone tells, such as syntax, digits, lengths and
// complete pairs; the second judges ROM versions and ranges. Content for the second must therefore
// pass the first.
class TestSettingsFile : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // A listing as read prints it comes back as the same registers, in order.
    void readListingBack()
    {
        const QByteArray content = fullListing(QStringLiteral("ROM Version V1.60"), 1.6f);
        SettingsFile file;
        FileProblem problem;
        QVERIFY2(readSettingsFile(content, file, problem), qPrintable(problem.message));
        QCOMPARE(file.romText, QStringLiteral("ROM Version V1.60"));
        QCOMPARE(file.romTextLine, 1);
        // Every entry of the read once, an address pair's two lines as one.
        QCOMPARE(file.entries.size(), entriesInReadOrder(1.6f).size());
        QCOMPARE(registerName(file.entries.first().key), QStringLiteral("$D2"));
        QCOMPARE(file.entries.first().line, 4);
        const auto dial = std::find_if(file.entries.cbegin(), file.entries.cend(), [](const FileEntry& e) {
            return registerName(e.key) == QLatin1String("&Z105");
        });
        QVERIFY(dial != file.entries.cend());
        QCOMPARE(std::get<AddressPair>(dial->value), (AddressPair{"0312345678", "45"}));

        ApplyPlan plan;
        // Even the strict mode accepts this file, since a listing made for 1.60 names no register
        // that 1.60 lacks. Each entry must therefore become a write.
        QVERIFY2(planApply(file, QStringLiteral("ROM Version V1.60"), LackingRegisters::Refuse, plan, problem),
                 qPrintable(problem.message));
        QCOMPARE(plan.writes.size(), file.entries.size());
        QVERIFY(plan.skipped.isEmpty());
    }

    void lineEndsBlanksAndIdentification()
    {
        SettingsFile file;
        FileProblem problem;
        // CR LF ends, empty lines and a line of blanks are passed over but still counted. The
        // romVersion and productName lines are not checked: the odd escape x\q is accepted here,
        // while a bad escape in romText is refused in refusedLines. The pair's halves may come in
        // either order.
        QVERIFY(readSettingsFile("romVersion=9\r\n\r\nproductName=x\\q\r\n$A1=02\r\n\r\n&Z200.subaddress=\r\n"
                                 "&Z200.address=7\r\n   \r\n",
                                 file, problem));
        // 0 stands for a file without a romText line.
        QCOMPARE(file.romTextLine, 0);
        QCOMPARE(file.entries.size(), 2);
        QCOMPARE(std::get<qint16>(file.entries[0].value), qint16(2));
        QCOMPARE(file.entries[1].line, 6);
        QCOMPARE(std::get<AddressPair>(file.entries[1].value), (AddressPair{"7", ""}));

        // A UTF-8 byte order mark in front, as an editor may save it.
        QVERIFY2(readSettingsFile("\xEF\xBB\xBF$A1=2\n", file, problem), qPrintable(problem.message));
        // The same SettingsFile is used again; one entry instead of three shows that a read
        // replaces the earlier content.
        QCOMPARE(file.entries.size(), 1);
        QCOMPARE(file.entries[0].line, 1);
    }

    // Line is where the problem must be reported, counted from 1, or 0 if it concerns the file as
    // a whole. Message is just a part of the expected text.
    void refusedLines_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<int>("line");
        QTest::addColumn<QString>("message");
        QTest::newRow("no =") << lines({"$A1=1", "$A3 1"}) << 2 << "no \"=\"";
        QTest::newRow("unknown register") << lines({"$A4=1"}) << 1 << "unknown register \"$A4\"";
        QTest::newRow("suffix on a number") << lines({"$A1.address=1"}) << 1 << "unknown register";
        QTest::newRow("pair without suffix") << lines({"&Z105=1/2"}) << 1 << "is an address register";
        QTest::newRow("twice") << lines({"$A1=1", "$B1=1", "$A1=0"}) << 3 << "already given on line 1";
        QTest::newRow("romText twice") << lines({"romText=a", "romText=b"}) << 2 << "already given";
        QTest::newRow("bad escape") << lines({"romText=ROM\\x"}) << 1 << "backslash";
        QTest::newRow("escape at the end") << lines({"$D11=1\\"}) << 1 << "backslash";
        QTest::newRow("empty number") << lines({"$A1="}) << 1 << "not a decimal number";
        // A number in a file consists of digits alone. A sign or a blank is refused while reading,
        // before the register's range comes into play.
        QTest::newRow("signed number") << lines({"$A1=-1"}) << 1 << "not a decimal number";
        QTest::newRow("blank in a number") << lines({"$A1= 1"}) << 1 << "not a decimal number";
        QTest::newRow("text with a dash") << lines({"$D11=03-1111"}) << 1 << "more than the digits";
        // The escape itself is valid, so this passes the backslash check and fails on the digits:
        // the CR it stands for is not one.
        QTest::newRow("escaped CR in a text") << lines({"$E1=12\\r"}) << 1 << "more than the digits";
        // The length rows lie one digit over the limit: 21 for 20 here, then 33 for 32 and 20 for
        // 19.
        QTest::newRow("text too long") << lines({"$E1=012345678901234567890"}) << 1 << "21 digits, at most 20";
        QTest::newRow("address too long")
            << lines({"&Z105.address=012345678901234567890123456789012", "&Z105.subaddress="}) << 1
            << "33 digits, at most 32";
        // A value that is too long is reported on its own line, so the subaddress gives 2 and not
        // the line where the pair began.
        QTest::newRow("subaddress too long")
            << lines({"#ZA.address=1", "#ZA.subaddress=01234567890123456789"}) << 2 << "20 digits, at most 19";
        QTest::newRow("slash in an address") << lines({"$Z1.address=1/2", "$Z1.subaddress="}) << 1
                                             << "more than the digits";
        QTest::newRow("pair half given") << lines({"$A1=1", "&Z105.address=1", "$B1=0"}) << 2
                                         << "no .subaddress line";
        QTest::newRow("subaddress alone") << lines({"&Z219.address=", "&Z219.subaddress=45"}) << 1
                                          << "a subaddress needs an address";
        // No register line: no backup, whatever else the file holds.
        QTest::newRow("empty") << QByteArray() << 0 << "nothing to apply";
        QTest::newRow("blank lines") << QByteArray("\n \r\n\t\n") << 0 << "nothing to apply";
        QTest::newRow("identification only") << lines({"romText=ROM Version V1.60", "productName=Ravonel"}) << 0
                                             << "nothing to apply";
        QTest::newRow("byte order mark alone") << QByteArray("\xEF\xBB\xBF\n") << 0 << "nothing to apply";
        // What a message quotes of the file: at most 80 characters, control
        // bytes escaped.
        QTest::newRow("NUL bytes quoted")
            << QByteArray("$A1=1\n") + QByteArray(100, '\0') << 2
            << "no \"=\" in the line \"" + QString(QStringLiteral("\\x00")).repeated(80) + "...\"";
        // ESC [2J would clear the screen if a terminal received it raw. The message must hold the
        // visible form \x1B instead, and likewise for 0x7F and the byte 0x9B above the ASCII
        // range.
        QTest::newRow("control bytes quoted") << QByteArray("$E1=1\x1b[2J\x7f\x9b\\r\n") << 1
                                              << "$E1: \"1\\x1B[2J\\x7F\\x9B\\r\" holds more than the digits";
        QTest::newRow("long key quoted") << QByteArray(200, 'K') + "=1\n" << 1
                                         << "unknown register \"" + QString(80, u'K') + "...\"";
    }
    void refusedLines()
    {
        QFETCH(QByteArray, content);
        QFETCH(int, line);
        QFETCH(QString, message);
        SettingsFile file;
        FileProblem problem;
        QVERIFY(!readSettingsFile(content, file, problem));
        QCOMPARE(problem.line, line);
        QVERIFY2(problem.message.contains(message), qPrintable(problem.message));
    }

    // Strict chooses LackingRegisters::Refuse, otherwise Skip. That choice concerns just registers
    // the adapter's ROM lacks; a wrong version or a value out of range is refused under Skip as
    // well.
    void againstTheAdapter_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("adapterRom");
        QTest::addColumn<bool>("strict");
        QTest::addColumn<int>("problemLine"); // 0: accepted
        QTest::addColumn<QString>("message");
        QTest::addColumn<QStringList>("skipped");

        const QString v109 = QStringLiteral("ROM Version V1.09");
        const QString v110 = QStringLiteral("ROM Version V1.10");
        const QString v150 = QStringLiteral("ROM Version V1.50");
        const QString v160 = QStringLiteral("ROM Version V1.60");
        QTest::newRow("made for a newer ROM") << lines({"romText=ROM Version V1.60", "$A1=1"}) << v110 << false << 1
                                              << "made for \"ROM Version V1.60\", the adapter reports "
                                                 "\"ROM Version V1.10\""
                                              << QStringList();
        QTest::newRow("made for an older ROM") << lines({"romText=ROM Version V1.10", "$A1=1"}) << v160 << false << 1
                                               << "made for" << QStringList();
        // The versions are compared as numbers, not as texts, so V1.6 and V1.60 agree.
        QTest::newRow("same version, other spelling") << lines({"romText=ROM Version V1.6", "$A1=1"}) << v160 << true << 0
                                                      << "" << QStringList();
        // A romText line that yields no version cannot be matched with the adapter and is refused,
        // whereas a file without such a line is accepted, as the next row shows.
        QTest::newRow("romText without version") << lines({"romText=ROM", "$A1=1"}) << v160 << false << 1 << "made for"
                                                 << QStringList();
        // The skipped entries keep the file's order, and $A1 between them remains a write.
        QTest::newRow("lacking registers skipped")
            << lines({"$E3=1", "$A1=1", "$D5=1", "$N21=1"}) << v109 << false << 0 << ""
            << QStringList{"$E3", "$D5", "$N21"};
        QTest::newRow("lacking register refused") << lines({"$A1=1", "$E3=1"}) << v150 << true << 2
                                                  << "the adapter's ROM version 1.5 does not have $E3"
                                                  << QStringList();
        QTest::newRow("out of range") << lines({"$A1=3"}) << v160 << false << 1 << "$A1=3: $A1 takes 0 to 2"
                                      << QStringList();
        // Being within the limits is not enough: 15 lies between 10 and 60 but not on a step of
        // 10.
        QTest::newRow("between the steps") << lines({"$M4=15"}) << v160 << false << 1
                                           << "$M4 takes 10 to 60 in steps of 10" << QStringList();
        QTest::newRow("two values") << lines({"&D=1"}) << v160 << false << 1 << "&D takes 0 or 2" << QStringList();
        // Reading lets this through, as it is all digits. The range check must see a value too
        // large for 16 bits as out of range, and the message quotes it as written, zeros included.
        QTest::newRow("beyond 16 bits") << lines({"$D8=000123456789"}) << v160 << false << 1
                                        << "$D8=000123456789: $D8 takes 2 to 9" << QStringList();
        // The same line is refused on 1.09 and accepted on 1.10 in the next row, so the limits
        // must come from the adapter's ROM version.
        QTest::newRow("call waiting 2 before 1.10") << lines({"\\T1/2*=2"}) << v109 << false << 1 << "takes 0 or 1"
                                                    << QStringList();
        QTest::newRow("call waiting 2 from 1.10") << lines({"\\T1/2*=2"}) << v110 << false << 0 << ""
                                                  << QStringList();
        QTest::newRow("i-number 3 before 1.60") << lines({"$B21=3"}) << v150 << false << 1 << "takes 1 or 2"
                                                << QStringList();
        // 4 is bit 2 alone, which exceeds the 0 to 3 that two bits allow. From 1.60 on the three
        // bits together, 1 + 2 + 4 = 7, are accepted.
        QTest::newRow("bit 2 before 1.60") << lines({"$N22=4"}) << v150 << false << 1 << "takes 0 to 3"
                                           << QStringList();
        QTest::newRow("bit 2 from 1.60") << lines({"$N22=7"}) << v160 << false << 0 << "" << QStringList();
        QTest::newRow("long number cut") << QByteArray("$A1=") + QByteArray(200, '7') + "\n" << v160 << false << 1
                                         << "$A1=" + QString(80, u'7') + "...: $A1 takes 0 to 2" << QStringList();
    }
    void againstTheAdapter()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, adapterRom);
        QFETCH(bool, strict);
        QFETCH(int, problemLine);
        QFETCH(QString, message);
        QFETCH(QStringList, skipped);
        SettingsFile file;
        FileProblem problem;
        // A failure here means the row's content is wrong for this test: planApply needs a file
        // that has been read without a problem.
        QVERIFY2(readSettingsFile(content, file, problem), qPrintable(problem.message));
        ApplyPlan plan;
        const bool accepted =
            planApply(file, adapterRom, strict ? LackingRegisters::Refuse : LackingRegisters::Skip, plan, problem);
        QCOMPARE(accepted, problemLine == 0);
        if (!accepted) {
            QCOMPARE(problem.line, problemLine);
            QVERIFY2(problem.message.contains(message), qPrintable(problem.message));
            // After a refusal the plan is not looked at, so the skipped column has no effect in
            // those rows.
            return;
        }
        QStringList skippedNames;
        for (const FileEntry& entry : std::as_const(plan.skipped))
            skippedNames << registerName(entry.key);
        QCOMPARE(skippedNames, skipped);
        // Together with the names above, this makes sure no entry is dropped silently: whatever is
        // not skipped must be a write.
        QCOMPARE(plan.writes.size() + plan.skipped.size(), file.entries.size());
    }

    void unescapeReversesEscape_data()
    {
        QTest::addColumn<QString>("value");
        QTest::newRow("plain") << "ROM Version V1.50";
        // Two backslashes before an n are the hard case: escaped, they become four, and unescaping
        // must take them in pairs from the left, or the last one and the n would turn into a line
        // feed. The value also ends in a backslash, which must not be left as an unfinished
        // escape.
        QTest::newRow("CR LF and backslashes") << "a\r\n\\b\\\\n\\";
        QTest::newRow("empty") << "";
    }
    void unescapeReversesEscape()
    {
        QFETCH(QString, value);
        // unescapeValue returns an optional, so a refusal fails the comparison as well; for the
        // empty value the result must be an empty text and not nullopt.
        QCOMPARE(unescapeValue(escapeValue(value)), std::optional<QString>(value));
    }
};

RAVONEL_TEST_GUILESS_MAIN(TestSettingsFile)
#include "tst_settings_file.moc"
