#pragma once
#include <QString>
#include <QStringView>
#include <QtGlobal>
#include <optional>
#include <variant>

// Keys of the adapter's registers as the program holds them. A key is a
// register family and the port index or row number the register carries, so
// that a screen reaches "$B13" as {CalledSubaddress, port 2} without
// building a string; registerName() gives the name for the AT command.
// Port index: 0 data port ("N", "0" or no letter), 1 TEL1 ("A", "1"),
// 2 TEL2 ("B", "2").
namespace ravonel::settings {

// Signed 16-bit registers.
enum class NumberReg : quint8 {
    // Once per TEL port, port 1 and 2.
    CommunicationClass,    // $A1, $B1
    SelectiveReception,    // $A3, $B3
    ReceiverVolume,        // &H1, &H2
    RingingSignal,         // $A8, $B8
    CallerNumberDisplay,   // $A9, $B9
    CalledNumberDialIn,    // $A10, $B10
    ForwardingPartyNumber, // $A11, $B11
    CallingSubaddress,     // $A12, $B12
    CalledSubaddress,      // $A13, $B13
    CallWaiting,           // \T1/2*, \T2/2*
    CallAcceptance,        // \T1/1*, \T2/1* (1: calls accepted)
    // Once per port, port 0 to 2.
    CallerNotification,    // C0, C1, C2
    GlobalIncoming,        // $N5, $A5, $B5
    NoSubaddressIncoming,  // $N6, $A6, $B6
    OutgoingINumber,       // $N21, $A21, $B21
    INumberIncoming,       // $N22, $A22, $B22
    // Once, port 0.
    PowerFailureRinging,   // $D2
    PreferredPort,         // $D3
    ThreePartyCalling,     // $D5
    TransferDuringCall,    // $D6
    CallForwarding,        // $D7
    SpeakerSwitchTimer,    // $D8
    ForwardingAnnouncement, // $Z5
    NoTrafficTimeout,      // $N9
    ErSignalControl,       // &D
    Bacp,                  // $M1
    ResourceBod,           // $M2
    ThroughputBod,         // $M3
    LinkAddTime,           // $M4
    LinkRemoveTime,        // $M5
    LinkAddThreshold,      // $M6
    LinkRemoveThreshold,   // $M7
    INumberService,        // $E0
};
inline constexpr int numberRegCount = static_cast<int>(NumberReg::INumberService) + 1;

// Text registers.
enum class TextReg : quint8 {
    SubscriberNumber,      // $D11, row 0
    INumberText,           // $E1, $E2, $E3, row 1 to 3
    ForwardingDestination, // $Y0, $Y1, $Y2, row 0 to 2
};
inline constexpr int textRegCount = static_cast<int>(TextReg::ForwardingDestination) + 1;

// Address registers, each a pair of address and subaddress.
enum class AddressReg : quint8 {
    OwnAddress,       // #Z, #ZA, #ZB, port 0 to 2
    ForwardingSource, // $Z0, $Z1, $Z2, row 0 to 2
    SpeedDial,        // &Z1nn, &Z2nn, port 1 and 2, row 0 to 19
};
inline constexpr int addressRegCount = static_cast<int>(AddressReg::SpeedDial) + 1;

struct NumberKey {
    NumberReg reg;
    int port = 0;
    bool operator==(const NumberKey&) const = default;
};

struct TextKey {
    TextReg reg;
    int row = 0;
    bool operator==(const TextKey&) const = default;
};

struct AddressKey {
    AddressReg reg;
    int port = 0;
    int row = 0;
    bool operator==(const AddressKey&) const = default;
};

using SettingKey = std::variant<NumberKey, TextKey, AddressKey>;

// The inclusive range of port indexes or row numbers a family has.
struct IndexRange {
    int first;
    int last;
    bool contains(int i) const { return i >= first && i <= last; }
    int size() const { return last - first + 1; }
};
// These, the names and everything else a family has come from the register
// catalogue (register_catalogue.cpp).
IndexRange portsOf(NumberReg reg);
IndexRange rowsOf(TextReg reg);
IndexRange portsOf(AddressReg reg);
IndexRange rowsOf(AddressReg reg);

bool isValid(const SettingKey& key);

// The register as the AT commands name it: "$B13", "&Z105", "\T1/2*", "#ZA".
QString registerName(const SettingKey& key);
// The key of a register name; nothing for a name the record does not hold.
std::optional<SettingKey> keyForRegister(QStringView name);

} // namespace ravonel::settings
