/*
 * Finds the storage slot for a register key. Each kind of key has one slot template that asserts
 * the key against the catalogue and clamps its indexes, and both the const and the non-const
 * accessors go through it.
 */
#include "settings/device_settings.h"
#include <algorithm>

namespace ravonel::settings {

namespace {
// With size 3, an index of 5 becomes 2 and -1 becomes 0.
int clampTo(int value, int size)
{
    return std::clamp(value, 0, size - 1);
}
} // namespace

// Self is deduced with or without const, so one body yields either a read-only or a writable
// reference.
template <typename Self>
auto& DeviceSettings::numberSlot(Self& self, NumberKey key)
{
    // This is stricter than the clamp: port 0 of a family that has only ports 1 and 2 passes the
    // clamp but fails here.
    Q_ASSERT(isValid(key));
    return self.numbers_[clampTo(static_cast<int>(key.reg), numberRegCount)][clampTo(key.port, maxPorts)];
}

template <typename Self>
auto& DeviceSettings::textSlot(Self& self, TextKey key)
{
    Q_ASSERT(isValid(key));
    return self.texts_[clampTo(static_cast<int>(key.reg), textRegCount)][clampTo(key.row, maxTextRows)];
}

template <typename Self>
auto& DeviceSettings::addressSlot(Self& self, AddressKey key)
{
    Q_ASSERT(isValid(key));
    return self.addresses_[clampTo(static_cast<int>(key.reg), addressRegCount)][clampTo(key.port, maxPorts)]
                          [clampTo(key.row, maxAddressRows)];
}

qint16& DeviceSettings::number(NumberKey key)
{
    return numberSlot(*this, key);
}

qint16 DeviceSettings::number(NumberKey key) const
{
    return numberSlot(*this, key);
}

QString& DeviceSettings::text(TextKey key)
{
    return textSlot(*this, key);
}

const QString& DeviceSettings::text(TextKey key) const
{
    return textSlot(*this, key);
}

AddressPair& DeviceSettings::address(AddressKey key)
{
    return addressSlot(*this, key);
}

const AddressPair& DeviceSettings::address(AddressKey key) const
{
    return addressSlot(*this, key);
}

} // namespace ravonel::settings
