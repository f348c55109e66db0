#include "emulator/register_file.h"

#include "emulator/register_table.h"
#include "emulator/register_value.h"

namespace ravonel::emulator {

RegisterFile::RegisterFile()
{
    for (const RegisterSpec& spec : registerTable())
        values_.insert(spec.key, spec.factory);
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
    for (const RegisterSpec& spec : registerTable()) {
        if (!spec.keptByFactoryReset)
            values_[spec.key] = spec.factory;
    }
}

QList<QByteArray> RegisterFile::assign(const QMap<QByteArray, QByteArray>& values)
{
    QList<QByteArray> refused;
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        const RegisterSpec* spec = findRegister(it.key());
        if (spec && isValidStoredValue(*spec, it.value()))
            values_[spec->key] = it.value();
        else
            refused.append(it.key());
    }
    return refused;
}

} // namespace ravonel::emulator
