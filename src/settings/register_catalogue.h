#pragma once
#include "settings/device_settings.h"
#include "settings/rom_gate.h"
#include "settings/setting_key.h"
#include <QList>
#include <QString>
#include <optional>
#include <variant>

// What the program knows of each register family besides its value: how the
// adapter names it, how it is written, from which ROM version it exists,
// which values it takes and where a full read fetches it. Every write command
// is built here from a key and a value, so no screen restates a register's
// name or form.
namespace ravonel::settings {

enum class WriteForm {
    Equals,        // "AT$A1=1"
    Direct,        // "AT&D2", "AT\T1/2*1", "ATC02": the value follows the name
    Text,          // "AT$E1=0312345678", "AT$E1=#" when empty
    AddressEquals, // "AT&Z105=123/45", "AT$Z1=#"
    AddressDirect, // "AT#ZA123/45", "AT#Z#"
};

// The values a number register takes: min to max in steps of step.
struct ValueLimits {
    int min = 0;
    int max = 0;
    int step = 1;
    bool contains(int value) const { return value >= min && value <= max && (value - min) % step == 0; }
};

// How a read takes a value out of a reply body.
enum class ValueRule {
    LineText,       // line rule, stored as text
    LineNumber,     // line rule, then the number rule
    DigitNumber,    // digit rule, then the number rule
    OneOrTwoDigits, // one or two digits, then the number rule ($N9)
    Pair,           // pair rule
    StrictNumber,   // line rule, then the strict number rule
};

struct RegisterFamily {
    WriteForm form;
    RomGate gate;           // from which ROM version the register exists
    ValueLimits limits;     // numbers: the values on the newest ROM
    RomGate fullRangeGate;  // numbers: below it the upper limit is narrowMax
    int narrowMax;
    int digits;             // texts, and the address part of an address pair
    int subaddressDigits;   // address pairs
};

const RegisterFamily& familyOf(const SettingKey& key);

// From which ROM version the register exists (a row may exist later than
// its family: $E3 from 1.60, $E1 from 1.50).
RomGate gateOf(const SettingKey& key);
// The values a number register takes on an adapter of this ROM version.
ValueLimits limitsOf(NumberKey key, float romVersion);

// Every value a number register takes on the newest ROM, smallest first
// ("10", "20", ... "60" for $M4): the entries of a list that shows it.
QList<int> valuesOf(NumberKey key);
// The digits its largest value has: how many a box that shows it takes.
int digitsOf(NumberKey key);

// A register a full read fills: the step of the reading sequence (3 to 24)
// that queries it and the rule that takes its value out of the reply.
struct ReadEntry {
    SettingKey key;
    int step;
    ValueRule rule;
};
// Every register, in the order a full read queries them.
const QList<ReadEntry>& readOrder();

// A register's value of whichever kind its family holds.
using RegisterValue = std::variant<qint16, QString, AddressPair>;
// A number register's value, or nothing when there is none to store.
std::optional<RegisterValue> numberValue(std::optional<int> value);
RegisterValue entryValue(const DeviceSettings& settings, const SettingKey& key);
// Stores a value of the key's kind; a value of another kind is a programming error.
void storeEntry(DeviceSettings& settings, const SettingKey& key, const RegisterValue& value);

// The command that writes the value to the register, without CR. Numbers go
// out in decimal; an empty text, or an address pair with both parts empty,
// goes out as "#"; a subaddress follows its address after "/".
QString writeCommand(const SettingKey& key, const RegisterValue& value);
// The command that writes the entry as DeviceSettings holds it.
QString writeCommand(const SettingKey& key, const DeviceSettings& settings);

} // namespace ravonel::settings
