#pragma once
#include "settings/register_catalogue.h"
#include <QList>

// The settings kept across a firmware update: what the adapter held before
// it (the automatic backup), set against what it holds after it.
namespace ravonel::settings {

struct KeptValue {
    SettingKey key;
    RegisterValue value;
};

struct WriteBackPlan {
    QList<KeptValue> writes;     // the value from before, where the adapter now holds another
    QList<SettingKey> lacking;   // registers of before that the new ROM version lacks
    QList<KeptValue> refused;    // values from before that the new ROM version does not take
    QList<KeptValue> added;      // registers the new ROM version has and before lacked, as they are now
};

// Every register, in catalogue order, of both records' ROM versions: those
// that differ go back (when the new version takes the value), the others
// are named.
WriteBackPlan planWriteBack(const DeviceSettings& before, const DeviceSettings& now);

} // namespace ravonel::settings
