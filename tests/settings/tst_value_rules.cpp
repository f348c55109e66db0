/*
 * Pins down how values are cut out of a register's reply and turned into numbers, and how the ROM
 * version opens or closes a gate. A query becomes a find text, its one-based position in the body
 * fixes where the value starts, and the line, digit or pair rule decides where it ends. The digit
 * texts then go through numberOf, and the gate tests feed the result of romVersionOf to
 * romAtLeast. Many rows hold malformed bodies on purpose: their odd results are part of the
 * expected behaviour and must survive a rewrite of the rules.
 */
#include "settings/rom_gate.h"
#include "settings/value_rules.h"
#include <QTest>
#include "test_registry.h"

using namespace ravonel::settings;
using namespace ravonel::settings::rules;

namespace {
const QString CRLF = QStringLiteral("\r\n");

// CR LF, "AT" + register + " = ", the value, CR LF: a register's reply body.
QString line(const QString& reg, const QString& value)
{
    // line("$D2", "1") gives CR LF, AT$D2 = 1, CR LF: 13 characters, with the find text at
    // position 3 and the value at 11. The expected results below count on exactly two characters
    // before and two after.
    return CRLF + QStringLiteral("AT") + reg + QStringLiteral(" = ") + value + CRLF;
}
} // namespace

class TestValueRules : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void findText_data()
    {
        // One question mark at the end is dropped and " = " appended; a question mark further
        // inside stays, so AT?X? becomes "AT?X = ".
        QTest::addColumn<QString>("query");
        QTest::addColumn<QString>("expected");
        QTest::newRow("register query") << "AT$D2?" << "AT$D2 = ";
        QTest::newRow("no question mark") << "ATI3" << "ATI3 = ";
        QTest::newRow("listing") << "AT$N5" << "AT$N5 = ";
        QTest::newRow("star and slash kept") << "AT\\T1/2*?" << "AT\\T1/2* = ";
        QTest::newRow("only the trailing mark") << "AT?X?" << "AT?X = ";
    }
    void findText()
    {
        QFETCH(QString, query);
        QFETCH(QString, expected);
        QCOMPARE(findTextFor(query), expected);
    }

    void findPosition_data()
    {
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("find");
        QTest::addColumn<qsizetype>("expected");
        // Positions count from 1, so the two characters of CR LF put the find text at 3. That
        // leaves 0 free to mean absent.
        QTest::newRow("usual place") << line("$D2", "1") << "AT$D2 = " << qsizetype(3);
        QTest::newRow("letters of either case") << QStringLiteral("\r\nat$d2 = 1\r\n") << "AT$D2 = " << qsizetype(3);
        QTest::newRow("first of two") << line("$D2", "1") + line("$D2", "2") << "AT$D2 = " << qsizetype(3);
        QTest::newRow("absent") << line("$D3", "1") << "AT$D2 = " << qsizetype(0);
        QTest::newRow("empty body") << QString() << "AT$D2 = " << qsizetype(0);
        QTest::newRow("a prefix is no match") << line("$D1", "1") << "AT$D11 = " << qsizetype(0);
    }
    void findPosition()
    {
        QFETCH(QString, body);
        QFETCH(QString, find);
        QFETCH(qsizetype, expected);
        // The rules:: prefix is needed: inside the class the bare name finds this test method,
        // which takes no arguments, and the call would not compile.
        QCOMPARE(rules::findPosition(body, find), expected);
    }

    void lineRule_data()
    {
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("find");
        QTest::addColumn<bool>("taken");
        QTest::addColumn<QString>("value");
        // The rows fit a value that starts at position plus find length and runs for body length
        // minus find length minus 4, the 4 being the two line ends. Here that is 13 - 8 - 4 = 1
        // character from position 11. The length ignores where the find text really stands, which
        // is why the rows with it at 4 and at 1 come out too long and too short.
        QTest::newRow("number") << line("$D2", "1") << "AT$D2 = " << true << "1";
        QTest::newRow("text kept untrimmed") << line("I3", " ROM Version V1.50 ") << "ATI3 = " << true
                                             << " ROM Version V1.50 ";
        QTest::newRow("lower-case register") << QStringLiteral("\r\nat$d2 = 7\r\n") << "AT$D2 = " << true << "7";
        QTest::newRow("empty value") << line("$D11", "") << "AT$D11 = " << true << "";
        // One character more in front of the find text: the value runs one past it.
        QTest::newRow("find text at 4") << QStringLiteral("\r\n\rAT$D2 = 12\r\n") << "AT$D2 = " << true << "12\r";
        // None in front: the value ends two characters early.
        QTest::newRow("find text at 1") << QStringLiteral("AT$D2 = 123\r\n") << "AT$D2 = " << true << "1";
        // Absence is not refused. Position 0 plus 8 makes the value start at character 8, the
        // blank before the equals sign, and the length is again 1.
        QTest::newRow("find text absent") << line("$D3", "1") << "AT$D2 = " << true << " ";
        // The computed length is 14 - 8 - 4 = 2, but the start, 15, lies past the last character,
        // so the result is an empty text and still counts as taken.
        QTest::newRow("start beyond the end") << QStringLiteral("\r\n\r\n\r\nAT$D2 = ") << "AT$D2 = " << true << "";
        // A negative length yields no value at all: 0 - 8 - 4 = -12 here and 11 - 8 - 4 = -1 in
        // the next row. A length of exactly 0 is still taken, as the empty value row shows.
        QTest::newRow("empty body") << QString() << "AT$D2 = " << false << "";
        QTest::newRow("one short of the framing") << QStringLiteral("\r\nAT$D2 = \r") << "AT$D2 = " << false << "";
    }
    void lineRule()
    {
        QFETCH(QString, body);
        QFETCH(QString, find);
        QFETCH(bool, taken);
        QFETCH(QString, value);
        const std::optional<QString> result = takeLine(body, find);
        // Presence is compared first, and a failed QCOMPARE leaves the method, so the optional is
        // dereferenced only when it holds a value.
        QCOMPARE(result.has_value(), taken);
        if (taken)
            QCOMPARE(*result, value);
    }

    void digitRules_data()
    {
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("find");
        QTest::addColumn<bool>("oneOrTwo");
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint16>("number");
        QTest::newRow("digit") << line("$A1", "1") << "AT$A1 = " << false << "1" << qint16(1);
        QTest::newRow("digit of two") << line("$A1", "12") << "AT$A1 = " << false << "1" << qint16(1);
        // With no digit there, the character at the value's place is the carriage return of the
        // line end; it is taken as it is and numberOf reads it as 0.
        QTest::newRow("digit, empty value") << line("$A1", "") << "AT$A1 = " << false << "\r" << qint16(0);
        QTest::newRow("digit past the end") << QStringLiteral("\r\nAT$A1 = ") << "AT$A1 = " << false << ""
                                            << qint16(0);
        QTest::newRow("digit, find text absent") << line("$B1", "2") << "AT$A1 = " << false << " " << qint16(0);
        const QString listing = line("$N1", "0") + QStringLiteral("AT$N5 = 1") + CRLF;
        // The digit rule depends on the position alone and not on the body length, so it also
        // works in the middle of a longer reply. Here the find text stands at 14, after the 13
        // characters of the first line, and the digit at 22.
        QTest::newRow("digit within a listing") << listing << "AT$N5 = " << false << "1" << qint16(1);
        QTest::newRow("$N9 two digits") << line("$N9", "10") << "AT$N9 = " << true << "10" << qint16(10);
        // The character after the 7 is a carriage return and is left out. In the empty value row
        // the carriage return comes first instead, and both characters of the line end are kept.
        QTest::newRow("$N9 one digit") << line("$N9", "7") << "AT$N9 = " << true << "7" << qint16(7);
        QTest::newRow("$N9 one digit at the end") << QStringLiteral("\r\nAT$N9 = 7") << "AT$N9 = " << true << "7"
                                                  << qint16(7);
        QTest::newRow("$N9 three digits") << line("$N9", "123") << "AT$N9 = " << true << "12" << qint16(12);
        QTest::newRow("$N9 empty value") << line("$N9", "") << "AT$N9 = " << true << "\r\n" << qint16(0);
    }
    void digitRules()
    {
        QFETCH(QString, body);
        QFETCH(QString, find);
        QFETCH(bool, oneOrTwo);
        QFETCH(QString, text);
        QFETCH(qint16, number);
        const QString taken = oneOrTwo ? takeOneOrTwoDigits(body, find) : takeDigit(body, find);
        QCOMPARE(taken, text);
        // Comparing whole optionals makes a refused number fail the row rather than be
        // dereferenced.
        QCOMPARE(numberOf(taken), std::optional<qint16>(number));
    }

    void pairRule_data()
    {
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("find");
        QTest::addColumn<bool>("addressTaken");
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("subaddressTaken");
        QTest::addColumn<QString>("subaddress");
        QTest::newRow("one slash") << line("&Z105", "123/45") << "AT&Z105 = " << true << "123" << true << "45";
        QTest::newRow("no slash") << line("&Z105", "123") << "AT&Z105 = " << true << "123" << true << "";
        QTest::newRow("empty value") << line("&Z105", "") << "AT&Z105 = " << true << "" << true << "";
        // The first slash splits the pair; later ones belong to the subaddress.
        QTest::newRow("two slashes") << line("&Z105", "1/2/3") << "AT&Z105 = " << true << "1" << true << "2/3";
        QTest::newRow("subaddress only") << line("#ZA", "/45") << "AT#ZA = " << true << "" << true << "45";
        QTest::newRow("slash last") << line("#ZA", "123/") << "AT#ZA = " << true << "123" << true << "";
        // The pair rule drops the final two characters wherever the find text stands.
        QTest::newRow("find text at 4") << QStringLiteral("\r\n\rAT#Z = 5/6\r\n") << "AT#Z = " << true << "5" << true
                                        << "6";
        // With position 0 the address starts at character 8 of 14 and runs up to the final two,
        // which takes in " = 77".
        QTest::newRow("find text absent") << line("#ZB", "77") << "AT#ZA = " << true << " = 77" << true << "";
        // The slash is sought from the start of the body, not from the value. It is found at 1
        // while the address would start at 14, so the address has a negative length, and the
        // subaddress is then not taken either.
        QTest::newRow("slash in front of the value") << QStringLiteral("/\r\nAT&Z105 = 1\r\n") << "AT&Z105 = "
                                                     << false << "" << false << "";
        // The address ends at the slash and is taken, but the subaddress ends two characters
        // before the end of the body. The slash is character 15 of 15, so that end lies before its
        // start and only the subaddress is refused.
        QTest::newRow("slash among the last two") << QStringLiteral("\r\nAT&Z105 = 12/") << "AT&Z105 = " << true
                                                  << "12" << false << "";
        QTest::newRow("empty body") << QString() << "AT&Z105 = " << false << "" << false << "";
        QTest::newRow("line end only") << CRLF << "AT#Z = " << false << "" << false << "";
    }
    void pairRule()
    {
        QFETCH(QString, body);
        QFETCH(QString, find);
        QFETCH(bool, addressTaken);
        QFETCH(QString, address);
        QFETCH(bool, subaddressTaken);
        QFETCH(QString, subaddress);
        const PairTake pair = takePair(body, find);
        QCOMPARE(pair.address.has_value(), addressTaken);
        QCOMPARE(pair.subaddress.has_value(), subaddressTaken);
        if (addressTaken)
            QCOMPARE(*pair.address, address);
        if (subaddressTaken)
            QCOMPARE(*pair.subaddress, subaddress);
    }

    void numberRules_data()
    {
        // The lenient columns belong to numberOf, which reads as far as it can, gives 0 when no
        // number starts the text and refuses only values outside qint16. The strict columns belong
        // to strictNumberOf, which also refuses text that is not a number as a whole, apart from
        // blanks around it. Where a taken column is false, the number beside it is not compared.
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("lenientTaken");
        QTest::addColumn<qint16>("lenient");
        QTest::addColumn<bool>("strictTaken");
        QTest::addColumn<qint16>("strict");
        QTest::newRow("digit") << "5" << true << qint16(5) << true << qint16(5);
        QTest::newRow("negative") << "-3" << true << qint16(-3) << true << qint16(-3);
        QTest::newRow("plus sign") << "+4" << true << qint16(4) << true << qint16(4);
        QTest::newRow("blanks around") << "  12  " << true << qint16(12) << true << qint16(12);
        // Lenient reading skips blanks, tabs and line feeds even between digits, so this is 12 and
        // not 1.
        QTest::newRow("blanks inside") << "1 2" << true << qint16(12) << false << qint16(0);
        QTest::newRow("tab and line feed skipped") << "\t\n8" << true << qint16(8) << false << qint16(0);
        QTest::newRow("blank after the sign") << "- 5" << true << qint16(-5) << false << qint16(0);
        // Unlike a line feed, a carriage return stops the reading, so the 2 behind it is lost.
        QTest::newRow("carriage return ends it") << "1\r2" << true << qint16(1) << false << qint16(0);
        QTest::newRow("trailing line end") << "7\r\n" << true << qint16(7) << false << qint16(0);
        QTest::newRow("letter after digits") << "12a" << true << qint16(12) << false << qint16(0);
        QTest::newRow("letter first") << "a12" << true << qint16(0) << false << qint16(0);
        QTest::newRow("empty") << "" << true << qint16(0) << false << qint16(0);
        QTest::newRow("blanks only") << "   " << true << qint16(0) << false << qint16(0);
        QTest::newRow("sign only") << "-" << true << qint16(0) << false << qint16(0);
        QTest::newRow("two signs") << "--5" << true << qint16(0) << false << qint16(0);
        QTest::newRow("point only") << "." << true << qint16(0) << false << qint16(0);
        QTest::newRow("second point ends it") << "1.2.3" << true << qint16(1) << false << qint16(0);
        QTest::newRow("no exponent") << "1e3" << true << qint16(1) << false << qint16(0);
        QTest::newRow("no hexadecimal") << "&H10" << true << qint16(0) << false << qint16(0);
        // QChar::isDigit would accept this character, so digits have to be matched as '0' to '9'
        // only.
        QTest::newRow("full-width digit is no digit") << QStringLiteral("\uFF11") << true << qint16(0) << false
                                                       << qint16(0);
        // A half goes to the even neighbour: 2.5 gives 2 and 3.5 gives 4, where std::round would
        // give 3 and 4.
        QTest::newRow("half to even, down") << "2.5" << true << qint16(2) << true << qint16(2);
        QTest::newRow("half to even, up") << "3.5" << true << qint16(4) << true << qint16(4);
        QTest::newRow("negative half to even") << "-2.5" << true << qint16(-2) << true << qint16(-2);
        QTest::newRow("half to zero") << "0.5" << true << qint16(0) << true << qint16(0);
        QTest::newRow("above half") << "0.51" << true << qint16(1) << true << qint16(1);
        QTest::newRow("fraction without integer") << ".6" << true << qint16(1) << true << qint16(1);
        QTest::newRow("point without fraction") << "5." << true << qint16(5) << true << qint16(5);
        QTest::newRow("top of the range") << "32767" << true << qint16(32767) << true << qint16(32767);
        QTest::newRow("bottom of the range") << "-32768" << true << qint16(-32768) << true << qint16(-32768);
        QTest::newRow("above the range") << "32768" << false << qint16(0) << false << qint16(0);
        QTest::newRow("below the range") << "-32769" << false << qint16(0) << false << qint16(0);
        // The range is checked after rounding: 32766.5 becomes the even 32766 and fits, while
        // 32767.5 becomes 32768 and is refused.
        QTest::newRow("rounds into the range") << "32766.5" << true << qint16(32766) << true << qint16(32766);
        QTest::newRow("rounds out of the range") << "32767.5" << false << qint16(0) << false << qint16(0);
        QTest::newRow("bottom half rounds to even") << "-32768.5" << true << qint16(-32768) << true
                                                    << qint16(-32768);
        // 400 nines exceed even the range of a double, so an infinite or failed conversion must
        // end as a refusal. The next row is the opposite case, too small for a double, and must be
        // 0 and not a failure.
        QTest::newRow("huge") << QString(400, u'9') << false << qint16(0) << false << qint16(0);
        QTest::newRow("tiny") << QStringLiteral("0.") + QString(400, u'0') + u'1' << true << qint16(0) << true
                              << qint16(0);
        QTest::newRow("leading zeros") << "007" << true << qint16(7) << true << qint16(7);
    }
    void numberRules()
    {
        QFETCH(QString, text);
        QFETCH(bool, lenientTaken);
        QFETCH(qint16, lenient);
        QFETCH(bool, strictTaken);
        QFETCH(qint16, strict);
        QCOMPARE(numberOf(text), lenientTaken ? std::optional<qint16>(lenient) : std::nullopt);
        QCOMPARE(strictNumberOf(text), strictTaken ? std::optional<qint16>(strict) : std::nullopt);
    }

    void romVersion_data()
    {
        QTest::addColumn<QString>("romText");
        QTest::addColumn<bool>("found");
        QTest::addColumn<float>("version");
        QTest::newRow("usual text") << "ROM Version V1.50" << true << 1.5f;
        // The number is read after the last capital V, so the 9 behind the first one is ignored.
        QTest::newRow("rightmost V") << "V9 ROM Version V1.1" << true << 1.1f;
        QTest::newRow("V at the end") << "ROM Version V" << true << 0.0f;
        QTest::newRow("blank after V") << "ROM Version V 1.60" << true << 1.6f;
        QTest::newRow("text after the number") << "ROM Version V1.09b" << true << 1.09f;
        // The only capital V starts the word Version; the letters after it are no number, which
        // gives 0 and not a missing result.
        QTest::newRow("V of Version only") << "ROM Version 1.50" << true << 0.0f;
        QTest::newRow("no V") << "ROM 1.50" << false << 0.0f;
        QTest::newRow("lower-case v is no V") << "rom version v1.50" << false << 0.0f;
        QTest::newRow("empty") << "" << false << 0.0f;
    }
    void romVersion()
    {
        QFETCH(QString, romText);
        QFETCH(bool, found);
        QFETCH(float, version);
        const std::optional<float> result = romVersionOf(romText);
        QCOMPARE(result.has_value(), found);
        // The floats are compared with == because QCOMPARE lets nearly equal floats pass, and a
        // tiny difference can decide a gate.
        if (found)
            QVERIFY2(*result == version, qPrintable(QString::number(*result)));
    }

    void hugeRomVersionIsInfinite()
    {
        // Sixty nines fit a double but not a float, whose largest value is about 3.4e38. The
        // result has to be positive infinity, not an empty optional.
        const std::optional<float> result = romVersionOf(QStringLiteral("V") + QString(60, u'9'));
        QVERIFY(result && std::isinf(*result) && *result > 0);
    }

    void romGates_data()
    {
        QTest::addColumn<QString>("romText");
        QTest::addColumn<int>("gate");
        QTest::addColumn<bool>("open");
        QTest::newRow("0 always") << "V0" << int(RomGate::Always) << true;
        QTest::newRow("1.09 below 1.10") << "V1.09" << int(RomGate::V110) << false;
        QTest::newRow("1.1 at 1.10") << "V1.1" << int(RomGate::V110) << true;
        QTest::newRow("1.10 at 1.10") << "V1.10" << int(RomGate::V110) << true;
        // This text reads as the float just below 1.1f, so a gate that compared with a tolerance
        // would wrongly open.
        QTest::newRow("1.0999999 below 1.10") << "V1.0999999" << int(RomGate::V110) << false;
        QTest::newRow("1.49 below 1.50") << "V1.49" << int(RomGate::V150) << false;
        QTest::newRow("1.50 at 1.50") << "V1.50" << int(RomGate::V150) << true;
        QTest::newRow("1.59 below 1.60") << "V1.59" << int(RomGate::V160) << false;
        QTest::newRow("1.6 at 1.60") << "V1.6" << int(RomGate::V160) << true;
        QTest::newRow("2 above 1.60") << "V2" << int(RomGate::V160) << true;
    }
    void romGates()
    {
        QFETCH(QString, romText);
        QFETCH(int, gate);
        QFETCH(bool, open);
        // The optional is dereferenced without a check, so each romText in the table needs a
        // capital V; without one romVersionOf returns nothing.
        QCOMPARE(romAtLeast(*romVersionOf(romText), static_cast<RomGate>(gate)), open);
    }
};

RAVONEL_TEST_GUILESS_MAIN(TestValueRules)
#include "tst_value_rules.moc"
