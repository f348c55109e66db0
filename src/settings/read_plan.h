#pragma once
#include "settings/device_settings.h"
#include "settings/register_catalogue.h"
#include "settings/rom_gate.h"
#include "settings/setting_key.h"
#include <QList>
#include <QString>

// The register queries of a full read, in the order they are sent, built from
// the register catalogue's read order and rules. The identification queries
// "ATI3" and "ATI4" (steps 1 and 2) come first and are not part of this list;
// step 25 only ends the read.
namespace ravonel::settings {

struct PlannedValue {
    SettingKey key;
    QString findText;
    ValueRule rule;
};

struct PlannedQuery {
    int step; // the step of the reading sequence, 3 to 24
    QString command;
    RomGate gate;
    QList<PlannedValue> values; // one, or three for the "AT$N0" listing
};

const QList<PlannedQuery>& registerQueries();

// The entries a read fills on an adapter with this ROM version, in read
// order (identification texts excluded).
QList<SettingKey> entriesInReadOrder(float romVersion);

// Takes one value out of a reply body by its rule into its entry; false when
// it cannot be taken. An address is kept even when its subaddress cannot be
// taken.
bool storePlannedValue(const QString& body, const PlannedValue& value, DeviceSettings& settings);

} // namespace ravonel::settings
