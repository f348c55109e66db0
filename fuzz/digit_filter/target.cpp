// The numeric entry filter on any text (UTF-16 units, lone surrogates
// included) and any caret position in it.
#include "fuzz_support.h"
#include "widgets/digit_text.h"

using namespace ravonel;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::InputReader in(data, size);
    const int caretSeed = in.byte() | in.byte() << 8;
    const QByteArray bytes = in.rest();
    QString text;
    for (qsizetype i = 0; i + 1 < bytes.size(); i += 2)
        text.append(QChar(char16_t(uchar(bytes[i]) | uchar(bytes[i + 1]) << 8)));
    const int caret = caretSeed % (int(text.size()) + 1);

    const widgets::DigitEntry after = widgets::filterDigitEntry({text, caret});

    QString digitsInOrder;
    for (const QChar c : text)
        if (c >= u'0' && c <= u'9')
            digitsInOrder.append(c);
    FUZZ_CHECK(after.text == digitsInOrder);
    FUZZ_CHECK(after.caret >= 0 && after.caret <= after.text.size());
    if (digitsInOrder.size() == text.size())
        FUZZ_CHECK(after.caret == caret); // nothing to take out: left as it was
    // A second pass finds only digits and changes nothing.
    const widgets::DigitEntry again = widgets::filterDigitEntry(after);
    FUZZ_CHECK(again.text == after.text && again.caret == after.caret);
    return 0;
}
