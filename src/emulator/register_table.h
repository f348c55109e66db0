#pragma once
#include <QByteArray>
#include <QByteArrayView>
#include <vector>

namespace ravonel::emulator {

enum class RegisterKind {
    Number, // a small decimal number
    Text,   // a digit string, "#" when written empty
    Pair,   // address and subaddress, "addr/sub"; "#" when both are written empty
};

// How a register is written: "AT" + key + "=" + value, or "AT" + key + value.
enum class WriteForm { Equals, Direct };

// ROM versions in hundredths: 110 is "V1.10".
inline constexpr int kRom110 = 110;
inline constexpr int kRom150 = 150;
inline constexpr int kRom160 = 160;

struct RegisterSpec {
    QByteArray key; // as in the commands: "$D2", "&Z105", "#ZA", "\T1/2*", "C0"
    RegisterKind kind = RegisterKind::Number;
    WriteForm form = WriteForm::Equals;
    int sinceRom = 0; // the register exists from this ROM version on

    // Number: min, min + step, ... up to max.
    int min = 0;
    int max = 0;
    int step = 1;
    // Values above highFrom - 1 exist only from highRom on (0: no such values).
    int highFrom = 0;
    int highRom = 0;

    // Text and pair: longest address (or text) and subaddress, in digits.
    int maxLength = 0;
    int maxSubLength = 0;

    bool keptByFactoryReset = false;
    QByteArray factory; // the factory value in query form
};

// Every register of the adapter, in a fixed order.
const std::vector<RegisterSpec>& registerTable();

// The register with this key (upper case), or nullptr.
const RegisterSpec* findRegister(QByteArrayView key);

} // namespace ravonel::emulator
