/*
 * Drives a QLineEdit that carries the digit filter and checks which text is left, where the caret
 * ends up and how often textChanged is emitted. A table gives each case its starting text, caret
 * and way of input; one test body plays the row through the matching Qt call and then compares.
 * Two further tests check that filtering one box leaves another alone, and that text set by the
 * program may be longer than the typed limit.
 */
#include "test_registry.h"
#include "widgets/digit_filter.h"
#include "widgets/program_text.h"
#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

using namespace ravonel::widgets;

namespace {
// How the text arrives in the box.
enum class Input {
    Type,        // key presses
    Paste,       // from the clipboard at the caret
    Compose,     // committed by an input method (Japanese and full-width text)
    Backspace,   // one key press of Backspace
    ProgramSet,  // the program sets the whole text, as a screen does on loading
    FilterAgain, // the filter runs on the box as it stands
};
} // namespace
// Input is a column type of the test table, and Qt Test stores and fetches columns through
// QMetaType. The macro has to stand at global scope, outside the namespace of the enum.
Q_DECLARE_METATYPE(Input)

class TestDigitFilter : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test runs the private slots as tests. A slot with the name of a test plus _data runs
    // before that test and supplies its rows.
    void filtersEveryChange_data();
    void filtersEveryChange();
    void onlyTheChangedBoxIsFiltered();
    void programSetIgnoresTheTypedLimit_data();
    void programSetIgnoresTheTypedLimit();
};

void TestDigitFilter::filtersEveryChange_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<int>("caret");
    QTest::addColumn<Input>("input");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("after");
    QTest::addColumn<int>("caretAfter");
    // Counts textChanged from the input step on: one for the input if it alters the text, one more
    // if the filter then removes something. A typed letter gives 2, a typed digit 1, and a second
    // filtering of pure digits 0.
    QTest::addColumn<int>("notifications");

    QTest::newRow("letter typed between digits goes, caret back where it was")
        << "123" << 2 << Input::Type << "a" << "123" << 2 << 2;
    QTest::newRow("digit typed stays, caret after it") << "123" << 2 << Input::Type << "7" << "1273" << 3 << 1;
    QTest::newRow("hyphen typed at the end") << "12" << 2 << Input::Type << "-" << "12" << 2 << 2;
    // The paste leaves the caret at 5. One step back is 4, still past the three digits that
    // remain, so it ends at 3.
    QTest::newRow("1-2-3 pasted into an empty box: caret saved at 5 goes to the end")
        << "" << 0 << Input::Paste << "1-2-3" << "123" << 3 << 2;
    QTest::newRow("1ab2 pasted keeps each digit once, in order") << "" << 0 << Input::Paste << "1ab2" << "12" << 2 << 2;
    QTest::newRow("paste without digits empties the box") << "" << 0 << Input::Paste << "abc" << "" << 0 << 2;
    // The paste gives "12a*#b34567890" with the caret at 6. Four characters go, yet the caret
    // drops only to 5 and does not return to 2.
    QTest::newRow("paste in the middle moves the caret back by one only")
        << "1234567890" << 2 << Input::Paste << "a*#b" << "1234567890" << 5 << 2;
    QTest::newRow("pasted digits and blanks") << "9" << 1 << Input::Paste << " 03 1234 " << "9031234" << 7 << 2;
    QTest::newRow("full-width digits are removed, not converted")
        << "" << 0 << Input::Compose << "１２３" << "" << 0 << 2;
    QTest::newRow("full-width digit among ASCII digits") << "13" << 1 << Input::Compose << "２" << "13" << 1 << 2;
    QTest::newRow("Japanese text") << "0" << 1 << Input::Compose << "でんわ" << "0" << 1 << 2;
    QTest::newRow("deleting changes nothing else") << "123" << 3 << Input::Backspace << "" << "12" << 2 << 1;
    QTest::newRow("emptying the box") << "1" << 1 << Input::Backspace << "" << "" << 0 << 1;
    QTest::newRow("stored value shown without its non-digits, caret at the start")
        << "" << 0 << Input::ProgramSet << "03-1234/5x" << "0312345" << 0 << 2;
    QTest::newRow("stored digits shown as they are") << "" << 0 << Input::ProgramSet << "0312" << "0312" << 0 << 1;
    QTest::newRow("caret at the start stays there") << "a1b2" << 0 << Input::FilterAgain << "" << "12" << 0 << 1;
    QTest::newRow("caret at 1 goes to the start") << "a1b2" << 1 << Input::FilterAgain << "" << "12" << 0 << 1;
    // The last but one character is a surrogate pair, so the text has six UTF-16 units and caret 6
    // is its end.
    QTest::newRow("control characters and a non-BMP character")
        << "1\t2\U0001F4DE3" << 6 << Input::FilterAgain << "" << "123" << 3 << 1;
    QTest::newRow("only digits: text and caret untouched") << "0312" << 1 << Input::FilterAgain << "" << "0312" << 1 << 0;
}

void TestDigitFilter::filtersEveryChange()
{
    QFETCH(QString, before);
    QFETCH(int, caret);
    QFETCH(Input, input);
    QFETCH(QString, text);

    QLineEdit box;
    box.setText(before); // before the filter is given, so that it may hold anything
    installDigitFilter(&box);
    box.setMaxLength(32);
    box.show();
    // Placed after the text is set, because setText() leaves the caret at the end.
    box.setCursorPosition(caret);
    // Created after the setup, so that only changes caused by the input below are counted.
    QSignalSpy changes(&box, &QLineEdit::textChanged);

    switch (input) {
    case Input::Type:
        QTest::keyClicks(&box, text);
        break;
    case Input::Paste:
        QGuiApplication::clipboard()->setText(text);
        box.paste();
        break;
    case Input::Compose: {
        // Key clicks cannot stand in for composed text, so it is committed by an event.
        // sendEvent() returns after delivery, and the result can be compared at once.
        QInputMethodEvent commit;
        commit.setCommitString(text);
        QApplication::sendEvent(&box, &commit);
        break;
    }
    case Input::Backspace:
        QTest::keyClick(&box, Qt::Key_Backspace);
        break;
    case Input::ProgramSet:
        setTextFromProgram(&box, text);
        break;
    case Input::FilterAgain:
        FilterDigits(&box);
        break;
    }

    // QTEST compares with the named column of the current row and needs the same type, hence the
    // cast of the signal count to int.
    QTEST(box.text(), "after");
    QTEST(box.cursorPosition(), "caretAfter");
    // The filter's own change is notified once more and changes nothing.
    QTEST(int(changes.size()), "notifications");
}

void TestDigitFilter::onlyTheChangedBoxIsFiltered()
{
    // Two members of one indexed group; the second holds a non-digit that
    // arrived before it had the filter.
    QLineEdit first;
    QLineEdit second;
    second.setText(QStringLiteral("9x9"));
    for (QLineEdit* box : {&first, &second})
        installDigitFilter(box);
    QTest::keyClicks(&first, QStringLiteral("1a2"));
    QCOMPARE(first.text(), QStringLiteral("12"));
    // Had the change in the first box filtered the whole group, this would read "99".
    QCOMPARE(second.text(), QStringLiteral("9x9"));
}

void TestDigitFilter::programSetIgnoresTheTypedLimit_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("limit");

    const QString forty = QStringLiteral("0123456789").repeated(4);
    // QLineEdit cuts text at its maximum length, so the limit has to rise from 32 to 40 for all
    // forty digits to stay.
    QTest::newRow("longer than the limit: kept whole, typing may not cut it") << forty << forty << 40;
    // The 35 characters hold 24 digits. Cut to 32 first, they would lose the final "-23" and leave
    // 22 digits. Filtered first, all 24 fit and the limit stays 32.
    QTest::newRow("non-digits filtered from the whole text, not from its first 32 characters")
        << QStringLiteral("01-23-45-67-89-01-23-45-67-89-01-23") << QStringLiteral("012345678901234567890123") << 32;
    QTest::newRow("within the limit") << QStringLiteral("0312") << QStringLiteral("0312") << 32;
}

void TestDigitFilter::programSetIgnoresTheTypedLimit()
{
    QFETCH(QString, stored);
    QLineEdit box;
    installDigitFilter(&box);
    box.setMaxLength(32);
    setTextFromProgram(&box, stored);
    QTEST(box.text(), "shown");
    QCOMPARE(box.cursorPosition(), 0);
    QTEST(box.maxLength(), "limit");

    // Typing still meets a limit.
    box.end(false);
    // After "0312" the box takes 28 of the fifty nines and stops at 32; after the forty digits it
    // takes none.
    QTest::keyClicks(&box, QStringLiteral("9").repeated(50));
    QCOMPARE(box.text().size(), box.maxLength());
}

RAVONEL_TEST_MAIN(TestDigitFilter)
#include "tst_digit_filter.moc"
