#include "settings/write_back.h"
#include "settings/read_plan.h"

namespace ravonel::settings {

WriteBackPlan planWriteBack(const DeviceSettings& before, const DeviceSettings& now)
{
    WriteBackPlan plan;
    const QList<SettingKey> had = entriesInReadOrder(before.romVersion);
    const QList<SettingKey> has = entriesInReadOrder(now.romVersion);
    for (const ReadEntry& entry : readOrder()) {
        const SettingKey& key = entry.key;
        const bool inBefore = had.contains(key);
        const bool inNow = has.contains(key);
        if (inBefore && !inNow) {
            if (!plan.lacking.contains(key))
                plan.lacking.append(key);
            continue;
        }
        if (!inNow)
            continue;
        if (!inBefore) {
            plan.added.append({key, entryValue(now, key)});
            continue;
        }
        const RegisterValue value = entryValue(before, key);
        if (value == entryValue(now, key))
            continue;
        const auto* number = std::get_if<NumberKey>(&key);
        if (number && !limitsOf(*number, now.romVersion).contains(std::get<qint16>(value))) {
            plan.refused.append({key, value});
            continue;
        }
        if (std::none_of(plan.writes.cbegin(), plan.writes.cend(), [&key](const KeptValue& k) { return k.key == key; }))
            plan.writes.append({key, value});
    }
    return plan;
}

} // namespace ravonel::settings
