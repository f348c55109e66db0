// The pure rules of the data display: the charge amounts and their total,
// the log cut out of its reply and framed at 70 columns, and the adapter's
// bytes made readable.
#include "display/adapter_text.h"
#include "display/charges.h"
#include "display/communication_log.h"
#include <QTest>
#include "test_registry.h"

using namespace ravonel;
using display::LineBreaks;

namespace {
// A text of the given bytes, one character per byte as the link gives them.
QString bytes(const QByteArray& raw)
{
    // Latin-1 maps each byte to the code point of the same number, so 0xB6 becomes U+00B6 and no
    // byte is lost. Reading these literals as UTF-8 would spoil the bytes above 0x7F.
    return QString::fromLatin1(raw);
}
} // namespace

class TestDisplayParsing : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The amount is what stands between the search text and the end of its line, taken as it is.
    // The rows tell a line with an empty amount, which is found, from a missing line, which is
    // not.
    void amountInBody_data()
    {
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("findText");
        QTest::addColumn<bool>("found");
        QTest::addColumn<QString>("amount");
        QTest::newRow("line") << "\r\nAT\\Y1 = 120\r\n" << "AT\\Y1 = " << true << "120";
        QTest::newRow("leading zeros kept") << "\r\nAT\\C10 = 000120\r\n" << "AT\\C10 = " << true << "000120";
        // The search text ends with one blank, so of the two blanks in the body the second belongs
        // to the amount, as does the one before the line end.
        QTest::newRow("blanks kept") << "\r\nAT\\Y0 =  12 \r\n" << "AT\\Y0 = " << true << " 12 ";
        QTest::newRow("case ignored") << "\r\nat\\y2 = 7\r\n" << "AT\\Y2 = " << true << "7";
        QTest::newRow("empty amount") << "\r\nAT\\Y1 = \r\n" << "AT\\Y1 = " << true << "";
        QTest::newRow("no line end") << "AT\\Y1 = 5" << "AT\\Y1 = " << true << "5";
        QTest::newRow("another port's line") << "\r\nAT\\Y2 = 5\r\n" << "AT\\Y1 = " << false << "";
        QTest::newRow("empty body") << "" << "AT\\C00 = " << false << "";
    }
    void amountInBody()
    {
        QFETCH(QString, body);
        QFETCH(QString, findText);
        QFETCH(bool, found);
        QFETCH(QString, amount);
        const std::optional<QString> taken = display::amountInBody(body, findText);
        QCOMPARE(taken.has_value(), found);
        // A missing amount has no value to compare, and reading an empty optional is undefined.
        // The comparison above has already ended the test if the two sides disagree.
        if (found)
            QCOMPARE(*taken, amount);
    }

    void total_data()
    {
        QTest::addColumn<QStringList>("accumulated"); // by port digit
        QTest::addColumn<QString>("total");
        QTest::newRow("120, 30, 0") << QStringList{"0", "120", "30"} << "150";
        QTest::newRow("leading zeros") << QStringList{"0", "000120", "30"} << "150";
        QTest::newRow("above a million") << QStringList{"1000000", "2345678", "0"} << "3345678";
        // 2147483647 twice plus 2 is 4294967296, which is 2^32, so the sum fits neither a signed
        // nor an unsigned 32-bit integer.
        QTest::newRow("above 2^31") << QStringList{"2147483647", "2147483647", "2"} << "4294967296";
        // Blanks are skipped inside a number as well as before it, and reading stops at the first
        // other text: 40 + 10 + 55 = 105, where "5 5" counts as 55.
        QTest::newRow("leading blanks, trailing text") << QStringList{"  40", "10yen", "5 5"} << "105";
        QTest::newRow("no number counts 0") << QStringList{"", "---", "abc"} << "0";
        // 0.1 and 0.2 have no exact binary form. The text must still be 12.3, without stray digits
        // from the addition.
        QTest::newRow("fraction") << QStringList{"0.1", "0.2", "12"} << "12.3";
        QTest::newRow("negative") << QStringList{"-5", "0", "0"} << "-5";
        // The sign of a zero must not reach the text.
        QTest::newRow("negative zero") << QStringList{"-0", "0", "0"} << "0";
        QTest::newRow("all zero") << QStringList{"0", "0", "0"} << "0";
    }
    void total()
    {
        QFETCH(QStringList, accumulated);
        QFETCH(QString, total);
        const display::PortAmounts amounts{accumulated[0], accumulated[1], accumulated[2]};
        QCOMPARE(display::formatTotal(display::chargeTotal(amounts)), total);
    }

    // The log starts two characters after the heading, normally past its CR LF. An empty log is
    // found and empty, while a reply without the heading gives no value at all.
    void rawLog_data()
    {
        QTest::addColumn<QString>("body");
        QTest::addColumn<bool>("found");
        QTest::addColumn<QString>("rawLog");
        QTest::newRow("heading and lines") << "\r\nAT\\H0 =\r\nline 1\r\nline 2\r\n" << true << "line 1\r\nline 2\r\n";
        QTest::newRow("empty log") << "\r\nAT\\H0 =\r\n" << true << "";
        QTest::newRow("case ignored") << "\r\nat\\h0 =\r\nx\r\n" << true << "x\r\n";
        // The two characters after the heading are skipped whatever they are.
        QTest::newRow("other line end") << "AT\\H0 =\nABC" << true << "BC";
        // Nothing follows the heading, so the skip of two characters has to stop at the end of the
        // body and leave an empty log.
        QTest::newRow("heading at the very end") << "\r\nAT\\H0 =" << true << "";
        QTest::newRow("no heading") << "\r\nline 1\r\n" << false << "";
        QTest::newRow("empty body") << "" << false << "";
    }
    void rawLog()
    {
        QFETCH(QString, body);
        QFETCH(bool, found);
        QFETCH(QString, rawLog);
        const std::optional<QString> taken = display::rawLogOf(body);
        QCOMPARE(taken.has_value(), found);
        if (found)
            QCOMPARE(*taken, rawLog);
    }

    void logText_data()
    {
        QTest::addColumn<QString>("raw");
        QTest::addColumn<QString>("broken");   // on opening
        QTest::addColumn<QString>("unbroken"); // after a clear
        const QString a69(69, u'a');
        const QString b70(70, u'b');
        const QString c150 = QString(70, u'1') + QString(70, u'2') + QString(10, u'3');
        // The CR after 69 characters is column 70, so the added CR LF falls between it and its own
        // LF. That gives CR, CR LF, LF, and so an extra empty line.
        QTest::newRow("69 characters and CR LF") << a69 + "\r\nnext\r\n" << a69 + "\r\r\n\nnext\r\n" << a69 + "\r\nnext\r\n";
        // Here the 70th column is a letter. The break comes right after it and the line's own CR
        // LF follows, which makes two line ends in a row.
        QTest::newRow("70 characters and CR LF") << b70 + "\r\n" << b70 + "\r\n\r\n" << b70 + "\r\n";
        // Breaks come after 70 and 140 characters; the remaining 10 stay below the limit and get
        // none.
        QTest::newRow("150 characters") << c150 << QString(70, u'1') + "\r\n" + QString(70, u'2') + "\r\n" + QString(10, u'3') << c150;
        // Together the two parts have 120 characters, so a count that ran on past the LF would
        // break the second part after 10 of them.
        QTest::newRow("LF resets the count") << QString(60, u'x') + "\n" + QString(60, u'y')
                                             << QString(60, u'x') + "\n" + QString(60, u'y')
                                             << QString(60, u'x') + "\n" + QString(60, u'y');
        // The NUL turns into a blank with and without breaks. Counted as a column it is the 70th,
        // so the break comes before the z.
        QTest::newRow("NUL is a blank and a column") << QString(69, u'n') + QChar(u'\0') + "z"
                                                     << QString(69, u'n') + " \r\nz" << QString(69, u'n') + " z";
        // 40 letters, the CR and 29 more letters make 70 columns; the last 11 letters go to the
        // next line.
        QTest::newRow("lone CR is a column") << QString(40, u'p') + "\r" + QString(40, u'q')
                                             << QString(40, u'p') + "\r" + QString(29, u'q') + "\r\n" + QString(11, u'q')
                                             << QString(40, u'p') + "\r" + QString(40, u'q');
        QTest::newRow("empty log") << "" << "" << "";
    }
    void logText()
    {
        QFETCH(QString, raw);
        QFETCH(QString, broken);
        QFETCH(QString, unbroken);
        QCOMPARE(display::logTextOf(raw, LineBreaks::EveryLine70), broken);
        QCOMPARE(display::logTextOf(raw, LineBreaks::None), unbroken);
    }

    void decoding_data()
    {
        QTest::addColumn<QString>("raw");
        QTest::addColumn<QString>("text");
        QTest::newRow("printable ASCII") << bytes(" ROM Version V1.50 ~") << " ROM Version V1.50 ~";
        QTest::newRow("inner blanks kept") << bytes("Ravonel  TA 128") << "Ravonel  TA 128";
        // Bytes 0xA1 to 0xDF map in order to U+FF61 to U+FF9F, as in JIS X 0201. 0xB6 lies 0x15
        // above the start and becomes U+FF76. The voicing marks 0xDE and 0xDF stay characters of
        // their own.
        QTest::newRow("half-width katakana") << bytes("\xB6\xDE\xD7\xCA\xDF\xB5\xBD") << "ｶﾞﾗﾊﾟｵｽ";
        QTest::newRow("ends of the katakana range") << bytes("\xA1\xDF") << "｡ﾟ";
        // The length 10 is given because the literal contains a NUL, at which the array would
        // otherwise end. Tab, CR and LF are replaced too: this function treats its input as a
        // single line.
        QTest::newRow("controls") << bytes(QByteArray("a\0b\tc\rd\ne\x7F", 10)) << "a\uFFFDb\uFFFDc\uFFFDd\uFFFDe\uFFFD";
        // The neighbours of both ends of the katakana range, 0xA0 and 0xE0, are replaced, one mark
        // for each byte.
        QTest::newRow("outside the single-byte range") << bytes("\x80\xA0\xE0\xFF") << "\uFFFD\uFFFD\uFFFD\uFFFD";
    }
    void decoding()
    {
        QFETCH(QString, raw);
        QFETCH(QString, text);
        QCOMPARE(display::decodeAdapterText(raw), text);
    }

    // With several lines, LF is kept as the line end and CR is dropped. Other bytes follow the
    // rules of the single-line decoding.
    void decodingLines_data()
    {
        QTest::addColumn<QString>("raw");
        QTest::addColumn<QString>("text");
        QTest::newRow("CR LF") << "a\r\nb\r\n" << "a\nb\n";
        // This is what logTextOf makes of a line of 69 characters. Both CRs vanish and both LFs
        // stay, so the empty line is visible.
        QTest::newRow("added break after a 69-character line") << "a\r\r\n\nb" << "a\n\nb";
        QTest::newRow("lone LF") << "a\nb" << "a\nb";
        QTest::newRow("lone CR shows nothing") << "a\rb" << "ab";
        QTest::newRow("katakana and controls") << bytes("\xB1\x01\r\n") << "ｱ\uFFFD\n";
    }
    void decodingLines()
    {
        QFETCH(QString, raw);
        QFETCH(QString, text);
        QCOMPARE(display::decodeAdapterLines(raw), text);
    }
};

RAVONEL_TEST_APPLESS_MAIN(TestDisplayParsing)
#include "tst_display_parsing.moc"
