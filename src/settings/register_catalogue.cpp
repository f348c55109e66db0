/*
 * Holds one table row per register family, with its name pattern, ports or rows, value limits,
 * write form and place in a full read, and answers questions about a register key from these rows.
 * Lookups index the tables by enum value, which the static assertions make sound. forEachRegister
 * expands the families into single registers, and from it come two lists, each built on first use:
 * the index from name to key and the read order. For writing, a key and a value are put together
 * into a command line.
 */
#include "settings/register_catalogue.h"
#include <QHash>
#include <algorithm>
#include <tuple>

namespace ravonel::settings {

namespace {

// A register's name as the AT commands spell it. In the pattern, "%L" is the
// port letter ("N", "A", "B"), "%l" the letter of the own-address registers
// ("", "A", "B"), "%P" the port digit, "%R" the row number and "%RR" the row
// number in two digits.
QString expandName(const char* pattern, int port, int row)
{
    static constexpr const char* letters[] = {"N", "A", "B"};
    static constexpr const char* ownLetters[] = {"", "A", "B"};
    // A port outside 0 to 2 takes the letter of port 0, so the arrays are not overrun. "%P" still
    // shows the port as given.
    const int p = port >= 0 && port <= 2 ? port : 0;
    QString name = QString::fromLatin1(pattern);
    name.replace(QLatin1String("%L"), QLatin1String(letters[p]));
    name.replace(QLatin1String("%l"), QLatin1String(ownLetters[p]));
    name.replace(QLatin1String("%P"), QString::number(port));
    // "%RR" must be replaced before "%R". For port 1 and row 5, "&Z%P%RR" becomes "&Z105"; the
    // other way round it would become "&Z15R".
    name.replace(QLatin1String("%RR"), QStringLiteral("%1").arg(row, 2, 10, QLatin1Char('0')));
    name.replace(QLatin1String("%R"), QString::number(row));
    return name;
}

// Both ends belong to the range, so {1, 2} means ports 1 and 2.
constexpr IndexRange telPorts{1, 2};
constexpr IndexRange allPorts{0, 2};
constexpr IndexRange single{0, 0};

// Where a full read fetches a family: at step, by rule. Within a step the
// read goes port by port, then by rank (catalogue order when equal), then row
// by row. The port oddIndex (the row, for a text family) is read at oddStep.
struct ReadAt {
    int step;
    ValueRule rule;
    int rank = 0;
    // Ports and rows start at 0, so -1 matches none and the whole family is read at step.
    int oddIndex = -1;
    int oddStep = 0;
};

struct NumberFamily {
    NumberReg reg;
    const char* pattern;
    IndexRange ports;
    RegisterFamily family;
    ReadAt read;
};

// On a ROM older than fullRangeGate, limitsOf puts narrowMax in place of the maximum. Call
// waiting, with {0, 2}, V110 and 1, thus allows 0 to 1 before that ROM and 0 to 2 from it on.
constexpr RegisterFamily number(WriteForm form, RomGate gate, ValueLimits limits,
                                RomGate fullRangeGate = RomGate::Always, int narrowMax = 0)
{
    return {form, gate, limits, fullRangeGate, narrowMax, 0, 0};
}
constexpr RegisterFamily onOff(RomGate gate = RomGate::Always)
{
    return number(WriteForm::Equals, gate, {0, 1});
}
constexpr RegisterFamily text(RomGate gate, int digits)
{
    return {WriteForm::Text, gate, {}, RomGate::Always, 0, digits, 0};
}
constexpr RegisterFamily address(WriteForm form, RomGate gate)
{
    return {form, gate, {}, RomGate::Always, 0, 32, 19};
}

using enum WriteForm;
using enum ValueRule;
using G = RomGate;

// Step 9 takes the TEL ports' registers in the order of their numbers, as
// does step 5, the data port's listing "AT$N0".
constexpr ReadAt telOption(int number)
{
    // The register's number serves as the rank. $A5 is therefore read before $A8, although its
    // family stands later in the table.
    return {9, DigitNumber, number};
}
// The data port's register of a family read per port at step 9 comes from
// the listing of step 5.
constexpr ReadAt telOptionListed(int number)
{
    // The argument is the rank, while the closing 0 and 5 send port 0 to step 5. For
    // telOptionListed(6), $N6 is read at step 5 and $A6 and $B6 at step 9.
    return {9, DigitNumber, number, 0, 5};
}

// In the order of NumberReg.
constexpr NumberFamily numberFamilies[] = {
    {NumberReg::CommunicationClass, "$%L1", telPorts, number(Equals, G::Always, {0, 2}), telOption(1)},
    {NumberReg::SelectiveReception, "$%L3", telPorts, onOff(), telOption(3)},
    {NumberReg::ReceiverVolume, "&H%P", telPorts, onOff(), {7, LineNumber}},
    {NumberReg::RingingSignal, "$%L8", telPorts, onOff(), telOption(8)},
    {NumberReg::CallerNumberDisplay, "$%L9", telPorts, onOff(), telOption(9)},
    {NumberReg::CalledNumberDialIn, "$%L10", telPorts, onOff(), telOption(10)},
    {NumberReg::ForwardingPartyNumber, "$%L11", telPorts, onOff(), telOption(11)},
    {NumberReg::CallingSubaddress, "$%L12", telPorts, onOff(), telOption(12)},
    {NumberReg::CalledSubaddress, "$%L13", telPorts, onOff(), telOption(13)},
    {NumberReg::CallWaiting, "\\T%P/2*", telPorts, number(Direct, G::Always, {0, 2}, G::V110, 1), {13, LineNumber}},
    {NumberReg::CallAcceptance, "\\T%P/1*", telPorts, number(Direct, G::Always, {0, 1}), {14, LineNumber}},
    {NumberReg::CallerNotification, "C%P", allPorts, number(Direct, G::Always, {0, 2}), {10, LineNumber}},
    {NumberReg::GlobalIncoming, "$%L5", allPorts, onOff(), telOptionListed(5)},
    {NumberReg::NoSubaddressIncoming, "$%L6", allPorts, onOff(), telOptionListed(6)},
    {NumberReg::OutgoingINumber, "$%L21", allPorts, number(Equals, G::V150, {1, 3}, G::V160, 2), {24, StrictNumber}},
    {NumberReg::INumberIncoming, "$%L22", allPorts, number(Equals, G::V150, {0, 7}, G::V160, 3), {24, StrictNumber}},
    {NumberReg::PowerFailureRinging, "$D2", single, onOff(), {3, LineNumber}},
    {NumberReg::PreferredPort, "$D3", single, onOff(), {4, LineNumber}},
    {NumberReg::ThreePartyCalling, "$D5", single, onOff(G::V110), {17, LineNumber}},
    {NumberReg::TransferDuringCall, "$D6", single, onOff(G::V110), {17, LineNumber}},
    {NumberReg::CallForwarding, "$D7", single, onOff(G::V110), {17, LineNumber}},
    {NumberReg::SpeakerSwitchTimer, "$D8", single, number(Equals, G::V110, {2, 9}), {17, LineNumber}},
    {NumberReg::ForwardingAnnouncement, "$Z5", single, number(Equals, G::V110, {0, 4}), {18, LineNumber}},
    {NumberReg::NoTrafficTimeout, "$N9", single, number(Equals, G::Always, {0, 10}), {5, OneOrTwoDigits, 9}},
    {NumberReg::ErSignalControl, "&D", single, number(Direct, G::Always, {0, 2, 2}), {6, LineNumber}},
    {NumberReg::Bacp, "$M1", single, onOff(G::V110), {16, LineNumber}},
    {NumberReg::ResourceBod, "$M2", single, number(Equals, G::V110, {0, 3}), {16, LineNumber}},
    {NumberReg::ThroughputBod, "$M3", single, onOff(G::V110), {16, LineNumber}},
    {NumberReg::LinkAddTime, "$M4", single, number(Equals, G::V110, {10, 60, 10}), {16, LineNumber}},
    {NumberReg::LinkRemoveTime, "$M5", single, number(Equals, G::V110, {10, 60, 10}), {16, LineNumber}},
    {NumberReg::LinkAddThreshold, "$M6", single, number(Equals, G::V110, {60, 90, 10}), {16, LineNumber}},
    {NumberReg::LinkRemoveThreshold, "$M7", single, number(Equals, G::V110, {10, 40, 10}), {16, LineNumber}},
    {NumberReg::INumberService, "$E0", single, onOff(G::V150), {22, LineNumber}},
};
// A table's size follows from its rows, so an enum value without a row shows up here. Together
// with the order check below, this gives each enum value its own row.
static_assert(std::size(numberFamilies) == numberRegCount);

// A row of a text family that exists from a later ROM than the family.
struct LaterRow {
    // No text row has the number -1, so by default no row has a later gate.
    int row = -1;
    RomGate gate = RomGate::Always;
};

struct TextFamily {
    TextReg reg;
    const char* pattern;
    IndexRange rows;
    RegisterFamily family;
    ReadAt read;
    LaterRow laterRow = {};
};
// Row 3 of the i-number texts is named twice, for separate purposes: in the read data, which moves
// it to step 21, and in the later row, which sets its gate. A change to one does not carry over to
// the other.
constexpr TextFamily textFamilies[] = {
    {TextReg::SubscriberNumber, "$D11", single, text(G::V110, 20), {15, LineText}},
    // The third i-number text ($E3, from ROM 1.60) comes before the service
    // switch and the other two.
    {TextReg::INumberText, "$E%R", {1, 3}, text(G::V150, 20), {23, LineText, 0, 3, 21}, {3, G::V160}},
    {TextReg::ForwardingDestination, "$Y%R", {0, 2}, text(G::V110, 32), {20, LineText}},
};
static_assert(std::size(textFamilies) == textRegCount);

struct AddressFamily {
    AddressReg reg;
    const char* pattern;
    IndexRange ports;
    IndexRange rows;
    RegisterFamily family;
    ReadAt read;
};
// The own address is read at step 11 for ports 1 and 2 and at step 12 for port 0. The forwarding
// sources are three rows under port 0, and speed dialling has 20 rows on each TEL port, 40
// registers in all.
constexpr AddressFamily addressFamilies[] = {
    {AddressReg::OwnAddress, "#Z%l", allPorts, single, address(AddressDirect, G::Always), {11, Pair, 0, 0, 12}},
    {AddressReg::ForwardingSource, "$Z%R", single, {0, 2}, address(AddressEquals, G::V110), {19, Pair}},
    {AddressReg::SpeedDial, "&Z%P%RR", telPorts, {0, 19}, address(AddressEquals, G::Always), {8, Pair}},
};
static_assert(std::size(addressFamilies) == addressRegCount);

// Each table stands in the order of its enum, so a register's entry is at
// its enum's value; checked in every build.
template <typename Table>
constexpr bool inEnumOrder(const Table& table)
{
    for (size_t i = 0; i < std::size(table); ++i) {
        // The row at index i must name the enum value i. Two rows swapped by mistake would
        // otherwise give each register the other's name and limits.
        if (static_cast<size_t>(table[i].reg) != i)
            return false;
    }
    return true;
}
static_assert(inEnumOrder(numberFamilies), "numberFamilies must follow NumberReg");
static_assert(inEnumOrder(textFamilies), "textFamilies must follow TextReg");
static_assert(inEnumOrder(addressFamilies), "addressFamilies must follow AddressReg");

template <typename Table, typename Reg>
const auto& entryOf(const Table& table, Reg reg)
{
    // There is no bounds check, so reg must be a real enum value. isValid tests that before it
    // calls here.
    return table[static_cast<int>(reg)];
}

// Calls visit(key, read, port, index) for every register, family by family in
// catalogue order, then port by port, then row by row. The index is the port,
// or the row for a text family: what ReadAt::oddIndex names.
template <typename Visit>
void forEachRegister(Visit visit)
{
    for (const NumberFamily& f : numberFamilies)
        for (int port = f.ports.first; port <= f.ports.last; ++port)
            visit(NumberKey{f.reg, port}, f.read, port, port);
    // Text registers have no port and pass 0, which places them with port 0 when the read order is
    // sorted.
    for (const TextFamily& f : textFamilies)
        for (int row = f.rows.first; row <= f.rows.last; ++row)
            visit(TextKey{f.reg, row}, f.read, 0, row);
    for (const AddressFamily& f : addressFamilies)
        for (int port = f.ports.first; port <= f.ports.last; ++port)
            for (int row = f.rows.first; row <= f.rows.last; ++row)
                visit(AddressKey{f.reg, port, row}, f.read, port, port);
}

QHash<QString, SettingKey> buildNameIndex()
{
    QHash<QString, SettingKey> index;
    // registerName works from the tables alone and not from this index, so it can be used while
    // the index is being built.
    forEachRegister([&index](const SettingKey& key, const ReadAt&, int, int) { index.insert(registerName(key), key); });
    return index;
}

QList<ReadEntry> buildReadOrder()
{
    // Port and rank are needed only for sorting and are dropped afterwards.
    struct Placed {
        ReadEntry entry;
        int port;
        int rank;
    };
    QList<Placed> placed;
    forEachRegister([&placed](const SettingKey& key, const ReadAt& read, int port, int index) {
        // For the own address oddIndex is 0, so port 0 takes oddStep 12 while ports 1 and 2 keep
        // step 11.
        const int step = index == read.oddIndex ? read.oddStep : read.step;
        placed.append({{key, step, read.rule}, port, read.rank});
    });
    // The sort must be stable, because registers equal in step, port and rank rely on their
    // catalogue order: $D5 to $D8 at step 17, or the rows of one speed-dial port. Port comes
    // before rank, so step 24 reads $N21, $N22, $A21, $A22, $B21, $B22.
    std::stable_sort(placed.begin(), placed.end(), [](const Placed& a, const Placed& b) {
        return std::tie(a.entry.step, a.port, a.rank) < std::tie(b.entry.step, b.port, b.rank);
    });
    QList<ReadEntry> order;
    for (const Placed& p : placed)
        order.append(p.entry);
    return order;
}

} // namespace

IndexRange portsOf(NumberReg reg)
{
    return entryOf(numberFamilies, reg).ports;
}

IndexRange rowsOf(TextReg reg)
{
    return entryOf(textFamilies, reg).rows;
}

IndexRange portsOf(AddressReg reg)
{
    return entryOf(addressFamilies, reg).ports;
}

IndexRange rowsOf(AddressReg reg)
{
    return entryOf(addressFamilies, reg).rows;
}

bool isValid(const SettingKey& key)
{
    // The family number is tested first because portsOf uses it as a table index.
    if (const auto* n = std::get_if<NumberKey>(&key))
        return static_cast<int>(n->reg) < numberRegCount && portsOf(n->reg).contains(n->port);
    if (const auto* t = std::get_if<TextKey>(&key))
        return static_cast<int>(t->reg) < textRegCount && rowsOf(t->reg).contains(t->row);
    // A key is one of three kinds, so after the two tests above it can only be an address key. The
    // functions below rely on the same order of tests.
    const auto& a = std::get<AddressKey>(key);
    return static_cast<int>(a.reg) < addressRegCount && portsOf(a.reg).contains(a.port)
        && rowsOf(a.reg).contains(a.row);
}

QString registerName(const SettingKey& key)
{
    // An invalid key gives an empty name.
    if (!isValid(key))
        return {};
    // Number patterns hold no row and text patterns no port, so 0 is passed for the part that is
    // absent. Speed dial 7 on port 2 comes out as "&Z207".
    if (const auto* n = std::get_if<NumberKey>(&key))
        return expandName(entryOf(numberFamilies, n->reg).pattern, n->port, 0);
    if (const auto* t = std::get_if<TextKey>(&key))
        return expandName(entryOf(textFamilies, t->reg).pattern, 0, t->row);
    const auto& a = std::get<AddressKey>(key);
    return expandName(entryOf(addressFamilies, a.reg).pattern, a.port, a.row);
}

std::optional<SettingKey> keyForRegister(QStringView name)
{
    static const QHash<QString, SettingKey> index = buildNameIndex();
    // The match is exact and case-sensitive, on the bare register name without "AT" or "?".
    const auto it = index.constFind(name.toString());
    if (it == index.constEnd())
        return std::nullopt;
    return *it;
}

const RegisterFamily& familyOf(const SettingKey& key)
{
    // Unlike registerName, this does not check the key. Port and row play no part, but the family
    // must be a real one.
    if (const auto* n = std::get_if<NumberKey>(&key))
        return entryOf(numberFamilies, n->reg).family;
    if (const auto* t = std::get_if<TextKey>(&key))
        return entryOf(textFamilies, t->reg).family;
    return entryOf(addressFamilies, std::get<AddressKey>(key).reg).family;
}

const QList<ReadEntry>& readOrder()
{
    static const QList<ReadEntry> order = buildReadOrder();
    return order;
}

RomGate gateOf(const SettingKey& key)
{
    if (const auto* t = std::get_if<TextKey>(&key)) {
        const TextFamily& f = entryOf(textFamilies, t->reg);
        // A row can have a gate of its own: $E3 gives V160, while $E1 and $E2 fall through to the
        // family's V150.
        if (t->row == f.laterRow.row)
            return f.laterRow.gate;
    }
    return familyOf(key).gate;
}

ValueLimits limitsOf(NumberKey key, float romVersion)
{
    const RegisterFamily& family = familyOf(key);
    ValueLimits limits = family.limits;
    // Only the maximum narrows; minimum and step stay. $N22 allows 0 to 7 from V160 on and 0 to 3
    // before it.
    if (!romAtLeast(romVersion, family.fullRangeGate))
        limits.max = family.narrowMax;
    return limits;
}

QList<int> valuesOf(NumberKey key)
{
    // These are the family's full limits, whatever the adapter's ROM; limitsOf gives the narrower
    // ones.
    const ValueLimits limits = familyOf(key).limits;
    QList<int> values;
    // {10, 60, 10} yields 10, 20, 30, 40, 50 and 60, and {0, 2, 2} yields 0 and 2. The step must
    // be above 0 or the loop would not end.
    for (int value = limits.min; value <= limits.max; value += limits.step)
        values.append(value);
    return values;
}

int digitsOf(NumberKey key)
{
    // The width of the largest value: a maximum of 10 gives 2 digits, one of 9 gives 1.
    return int(QString::number(familyOf(key).limits.max).size());
}

std::optional<RegisterValue> numberValue(std::optional<int> value)
{
    if (!value)
        return std::nullopt;
    // The range is not checked here. The catalogue's limits go no higher than 90, far inside
    // qint16.
    return static_cast<qint16>(*value);
}

// Returns a copy in the variant, so later changes to the settings do not reach it.
RegisterValue entryValue(const DeviceSettings& settings, const SettingKey& key)
{
    if (const auto* n = std::get_if<NumberKey>(&key))
        return settings.number(*n);
    if (const auto* t = std::get_if<TextKey>(&key))
        return settings.text(*t);
    return settings.address(std::get<AddressKey>(key));
}

void storeEntry(DeviceSettings& settings, const SettingKey& key, const RegisterValue& value)
{
    if (const auto* n = std::get_if<NumberKey>(&key)) {
        // The value must be of the key's kind. Where assertions are off, a value of another kind
        // stores nothing and the entry stays as it was.
        Q_ASSERT(std::holds_alternative<qint16>(value));
        if (const auto* v = std::get_if<qint16>(&value))
            settings.number(*n) = *v;
    } else if (const auto* t = std::get_if<TextKey>(&key)) {
        Q_ASSERT(std::holds_alternative<QString>(value));
        if (const auto* v = std::get_if<QString>(&value))
            settings.text(*t) = *v;
    } else {
        Q_ASSERT(std::holds_alternative<AddressPair>(value));
        if (const auto* v = std::get_if<AddressPair>(&value))
            settings.address(std::get<AddressKey>(key)) = *v;
    }
}

QString writeCommand(const SettingKey& key, const RegisterValue& value)
{
    QString line = QStringLiteral("AT") + registerName(key);
    const WriteForm form = familyOf(key).form;
    // The direct forms put the value straight after the name. Value 1 for $B1 gives "AT$B1=1",
    // while value 2 for call waiting on port 1 gives "AT\T1/2*2".
    if (form == WriteForm::Equals || form == WriteForm::Text || form == WriteForm::AddressEquals)
        line += u'=';
    if (const auto* n = std::get_if<qint16>(&value)) {
        line += QString::number(*n);
    } else if (const auto* t = std::get_if<QString>(&value)) {
        // An empty text is written as "#", so the command still carries a value.
        line += t->isEmpty() ? QStringLiteral("#") : *t;
    } else {
        const auto& pair = std::get<AddressPair>(value);
        line += pair.address;
        // Address 123 with subaddress 45 for port 1's own address gives "AT#ZA123/45". Without a
        // subaddress the slash is left out too.
        if (!pair.subaddress.isEmpty())
            line += u'/' + pair.subaddress;
        // "#" is used only when both parts are empty.
        if (pair.address.isEmpty() && pair.subaddress.isEmpty())
            line += u'#';
    }
    return line;
}

QString writeCommand(const SettingKey& key, const DeviceSettings& settings)
{
    // Writes what the settings hold now, so a new value must be stored in its entry before this is
    // called.
    return writeCommand(key, entryValue(settings, key));
}

} // namespace ravonel::settings
