/*
 * Builds the list of registers that the adapter knows, with their ranges, steps, length limits,
 * factory values and ROM requirements. Small helpers fill in a RegisterSpec and can be nested,
 * each taking the result of the one inside it. buildTable() puts the entries together once, on
 * first use, and registerTable() and findRegister() give access to that one table. RegisterFile
 * takes its keys and factory values from here.
 */
#include "emulator/register_table.h"

#include <algorithm>

namespace ravonel::emulator {

namespace {

constexpr int kAddressDigits = 32;
constexpr int kSubaddressDigits = 19;
constexpr int kNumberDigits = 20; // i-number telephone numbers, subscriber line number

RegisterSpec number(QByteArray key, int min, int max, QByteArray factory, int sinceRom = 0)
{
    RegisterSpec reg;
    reg.key = std::move(key);
    reg.kind = RegisterKind::Number;
    reg.min = min;
    reg.max = max;
    reg.factory = std::move(factory);
    reg.sinceRom = sinceRom;
    return reg;
}

// Starts from number() and adds the step: $M4 with 10, 60 and 10 covers 10, 20 and so on up to 60.
RegisterSpec stepped(QByteArray key, int min, int max, int step, QByteArray factory, int sinceRom)
{
    RegisterSpec reg = number(std::move(key), min, max, std::move(factory), sinceRom);
    reg.step = step;
    return reg;
}

// Values from highFrom up ask for highRom, which can be later than the ROM for the register
// itself: $N21 comes with kRom150, but its value 3 with kRom160.
RegisterSpec withHighValues(RegisterSpec reg, int highFrom, int highRom)
{
    reg.highFrom = highFrom;
    reg.highRom = highRom;
    return reg;
}

RegisterSpec direct(RegisterSpec reg)
{
    reg.form = WriteForm::Direct;
    return reg;
}

// Texts and address pairs are kept through "AT&F".
RegisterSpec text(QByteArray key, int maxLength, QByteArray factory, int sinceRom)
{
    RegisterSpec reg;
    reg.key = std::move(key);
    reg.kind = RegisterKind::Text;
    reg.maxLength = maxLength;
    reg.factory = std::move(factory);
    reg.sinceRom = sinceRom;
    // Read by RegisterFile::restoreFactory(), which then leaves the register as it is.
    reg.keptByFactoryReset = true;
    return reg;
}

RegisterSpec pair(QByteArray key, QByteArray factory, int sinceRom = 0)
{
    // Going through text() also sets keptByFactoryReset; maxLength then limits the part before the
    // slash and maxSubLength the part after it.
    RegisterSpec reg = text(std::move(key), kAddressDigits, std::move(factory), sinceRom);
    reg.kind = RegisterKind::Pair;
    reg.maxSubLength = kSubaddressDigits;
    return reg;
}

QByteArray speedDialFactory(int port, int row)
{
    if (port == 1) {
        switch (row) {
        case 0: return "0312345601";
        case 1: return "0663334444/12";
        case 5: return "117";
        // Fills both limits of a pair exactly: 32 digits before the slash and 19 after it.
        case 19: return "00101234567890123456789012345678/1234567890123456789";
        }
    } else {
        switch (row) {
        case 0: return "0120123456";
        case 12: return "99";
        }
    }
    // Rows without a case, such as row 2 of either port, start empty.
    return "";
}

// Factory values of the per-port option registers $A1 ... $A13, $B1 ... $B13.
struct PortOption {
    int number;
    int max;
    const char* tel1;
    const char* tel2;
};
// Non-zero wherever the range allows, so that reading them is really exercised.
constexpr PortOption portOptions[] = {
    {1, 2, "1", "2"}, {3, 1, "1", "1"}, {5, 1, "1", "1"}, {6, 1, "1", "1"},
    {8, 1, "1", "1"}, {9, 1, "1", "1"}, {10, 1, "1", "1"}, {11, 1, "1", "1"},
    {12, 1, "1", "1"}, {13, 1, "1", "1"},
};

std::vector<RegisterSpec> buildTable()
{
    std::vector<RegisterSpec> t;

    // TEL port settings.
    for (const char letter : {'A', 'B'}) {
        const bool tel1 = letter == 'A';
        for (const PortOption& option : portOptions) {
            // The first option gives $A1 with range 0 to 2 and factory value 1, then $B1 with 2 on
            // the second pass; numbers missing from portOptions, such as 2, give no register.
            t.push_back(number("$" + QByteArray(1, letter) + QByteArray::number(option.number), 0, option.max,
                               tel1 ? option.tel1 : option.tel2));
        }
    }
    t.push_back(number("&H1", 0, 1, "1"));
    t.push_back(number("&H2", 0, 1, "1"));
    // Value 2 needs ROM 1.10; the factory value suits every ROM.
    t.push_back(direct(withHighValues(number("\\T1/2*", 0, 2, "1"), 2, kRom110)));
    t.push_back(direct(withHighValues(number("\\T2/2*", 0, 2, "1"), 2, kRom110)));
    t.push_back(direct(number("\\T1/1*", 0, 1, "1")));
    t.push_back(direct(number("\\T2/1*", 0, 1, "1")));
    t.push_back(direct(pair("#ZA", "0312345678")));
    t.push_back(direct(pair("#ZB", "0312345678/2")));

    // Port common settings.
    t.push_back(direct(number("C0", 0, 2, "2")));
    t.push_back(direct(number("C1", 0, 2, "1")));
    t.push_back(direct(number("C2", 0, 2, "2")));
    t.push_back(number("$N5", 0, 1, "1"));
    t.push_back(number("$N6", 0, 1, "1"));
    t.push_back(number("$E0", 0, 1, "1", kRom150));
    t.push_back(text("$E1", kNumberDigits, "0312340001", kRom150));
    t.push_back(text("$E2", kNumberDigits, "0312340002", kRom150));
    t.push_back(text("$E3", kNumberDigits, "0312340003", kRom160));
    // These three arrays go together by port index: index 1 gives $A21 with factory value 2 and
    // $A22 with 3.
    const char* outgoing[] = {"1", "2", "1"};
    const char* incoming[] = {"1", "3", "2"};
    const char* letters[] = {"N", "A", "B"};
    for (int port = 0; port < 3; ++port) {
        const QByteArray prefix = QByteArray("$") + letters[port];
        t.push_back(withHighValues(number(prefix + "21", 1, 3, outgoing[port], kRom150), 3, kRom160));
        // The factory values 1, 3 and 2 all lie below 4, so none of them needs kRom160.
        t.push_back(withHighValues(number(prefix + "22", 0, 7, incoming[port], kRom150), 4, kRom160));
    }

    // TEL1/TEL2 common settings.
    t.push_back(number("$D2", 0, 1, "1"));
    t.push_back(number("$D3", 0, 1, "1"));
    t.push_back(number("$D5", 0, 1, "1", kRom110));
    t.push_back(number("$D6", 0, 1, "1", kRom110));
    t.push_back(number("$D7", 0, 1, "1", kRom110));
    t.push_back(number("$D8", 2, 9, "5", kRom110));
    t.push_back(text("$D11", kNumberDigits, "0312345678", kRom110));
    t.push_back(number("$Z5", 0, 4, "2", kRom110));
    t.push_back(pair("$Z0", "0451112222/3", kRom110));
    t.push_back(pair("$Z1", "0452223333", kRom110));
    t.push_back(pair("$Z2", "", kRom110));
    t.push_back(text("$Y0", kAddressDigits, "09012345678", kRom110));
    t.push_back(text("$Y1", kAddressDigits, "", kRom110));
    t.push_back(text("$Y2", kAddressDigits, "", kRom110));

    // Data port settings.
    t.push_back(number("$N9", 0, 10, "10"));
    t.push_back(direct(stepped("&D", 0, 2, 2, "2", 0)));
    t.push_back(direct(pair("#Z", "0312345679/15")));
    t.push_back(number("$M1", 0, 1, "1", kRom110));
    t.push_back(number("$M2", 0, 3, "1", kRom110));
    t.push_back(number("$M3", 0, 1, "1", kRom110));
    t.push_back(stepped("$M4", 10, 60, 10, "30", kRom110));
    t.push_back(stepped("$M5", 10, 60, 10, "20", kRom110));
    t.push_back(stepped("$M6", 60, 90, 10, "80", kRom110));
    t.push_back(stepped("$M7", 10, 40, 10, "30", kRom110));

    // Speed dials.
    for (int port = 1; port <= 2; ++port) {
        for (int row = 0; row < 20; ++row) {
            // The row takes two digits: port 1, row 5 gives &Z105 and port 2, row 12 gives &Z212.
            const QByteArray key = "&Z" + QByteArray::number(port) + QByteArray::number(row).rightJustified(2, '0');
            t.push_back(pair(key, speedDialFactory(port, row)));
        }
    }
    return t;
}

} // namespace

const std::vector<RegisterSpec>& registerTable()
{
    // A function-local static is built on the first call, once even if several threads arrive
    // together. The vector is const, so pointers from findRegister() stay valid.
    static const std::vector<RegisterSpec> table = buildTable();
    return table;
}

// Compares the whole key exactly, from the front of the table; an unknown key gives nullptr, which
// the caller has to test for.
const RegisterSpec* findRegister(QByteArrayView key)
{
    const auto& table = registerTable();
    const auto it = std::find_if(table.begin(), table.end(), [key](const RegisterSpec& reg) { return reg.key == key; });
    return it == table.end() ? nullptr : &*it;
}

} // namespace ravonel::emulator
