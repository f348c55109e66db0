/*
 * Holds the working value of each register in a map that starts with the factory values of the
 * register table. No later call adds a key, so an unknown key is refused instead of stored.
 */
#include "emulator/register_file.h"

#include "emulator/register_table.h"
#include "emulator/register_value.h"

namespace ravonel::emulator {

RegisterFile::RegisterFile()
{
    for (const RegisterSpec& reg : registerTable())
        values_.insert(reg.key, reg.factory);
}

std::optional<QByteArray> RegisterFile::value(QByteArrayView key) const
{
    const auto it = values_.constFind(key.toByteArray());
    if (it == values_.cend())
        return std::nullopt;
    return *it;
}

bool RegisterFile::set(QByteArrayView key, QByteArray value)
{
    const auto it = values_.find(key.toByteArray());
    if (it == values_.end())
        return false;
    *it = std::move(value);
    return true;
}

void RegisterFile::restoreFactory()
{
    for (const RegisterSpec& reg : registerTable()) {
        if (!reg.keptByFactoryReset)
            values_[reg.key] = reg.factory;
    }
}

QList<QByteArray> RegisterFile::assign(const QMap<QByteArray, QByteArray>& values)
{
    QList<QByteArray> refused;
    // Valid entries are stored even when others are refused, so a non-empty result does not mean
    // that nothing changed.
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        const RegisterSpec* reg = findRegister(it.key());
        if (reg && isValidStoredValue(*reg, it.value()))
            values_[reg->key] = it.value();
        else
            refused.append(it.key());
    }
    return refused;
}

} // namespace ravonel::emulator
