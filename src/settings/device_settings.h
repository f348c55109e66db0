#pragma once
#include "settings/setting_key.h"
#include <QString>
#include <array>

namespace ravonel::settings {

// An address register: either part may be empty; both are kept exactly as
// read or typed.
struct AddressPair {
    QString address;
    QString subaddress;
    // A subaddress cannot be dialled without its address.
    bool lacksAddress() const { return address.isEmpty() && !subaddress.isEmpty(); }
    bool operator==(const AddressPair&) const = default;
};

// The program's one in-memory copy of the adapter's registers. Plain data:
// every integer starts at 0, every text empty, romVersion 0. Entries are
// reached by key; a key outside its family's ports or rows is a programming
// error (asserted) and is clamped to the family's storage.
class DeviceSettings {
public:
    QString romText;      // the reply text of "ATI3"
    float romVersion = 0; // the number after the last "V" of romText
    QString productName;  // the reply text of "ATI4"

    qint16& number(NumberKey key);
    qint16 number(NumberKey key) const;
    QString& text(TextKey key);
    const QString& text(TextKey key) const;
    AddressPair& address(AddressKey key);
    const AddressPair& address(AddressKey key) const;

    bool operator==(const DeviceSettings&) const = default;

private:
    template <typename Self>
    static auto& numberSlot(Self& self, NumberKey key);
    template <typename Self>
    static auto& textSlot(Self& self, TextKey key);
    template <typename Self>
    static auto& addressSlot(Self& self, AddressKey key);

    static constexpr int maxPorts = 3;
    static constexpr int maxTextRows = 4;
    static constexpr int maxAddressRows = 20;

    // Numbers by family and port; texts by family and row; addresses by
    // family, port and row. Slots a family does not have stay unused.
    std::array<std::array<qint16, maxPorts>, numberRegCount> numbers_{};
    std::array<std::array<QString, maxTextRows>, textRegCount> texts_{};
    std::array<std::array<std::array<AddressPair, maxAddressRows>, maxPorts>, addressRegCount> addresses_{};
};

} // namespace ravonel::settings
