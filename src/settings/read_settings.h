#pragma once
#include "link/at_exchange.h"
#include "link/progress.h"
#include "settings/device_settings.h"
#include "settings/register_catalogue.h"
#include <QString>

namespace ravonel::settings {

// Where and why a read stopped.
struct ReadFailure {
    enum class Reason {
        None,
        QueryFailed,     // the query was not answered with success
        NoVersionMark,   // the ROM version text holds no "V"
        ValueUnreadable, // the value could not be taken out of the reply
    };
    Reason reason = Reason::None;
    int step = 0;  // the step of the reading sequence, 1 to 24
    QString query; // the command line sent, without CR
    QString entry; // the entry whose value could not be taken; empty otherwise
    link::ExchangeFailure exchange = link::ExchangeFailure::None; // why the query failed
};

// Reads the ROM version, then every register that version has, one query at
// a time in a fixed order, storing each value as soon as it is taken apart.
// Stops at the first failure: entries stored before it keep their new
// values, the rest keep their old ones. Shows nothing; failure, when given,
// tells where it stopped. progress, when given, hears after each successful
// query how many of the version's queries are done (identification included,
// so 107 of 107 at the end on a 1.60 adapter).
bool readAllSettings(link::AtExchange& exchange, DeviceSettings& settings, ReadFailure* failure = nullptr,
                     const link::StepProgress& progress = {});

// How many queries a full read sends to an adapter of this ROM version, the
// two identification queries included: the total its progress counts to.
int fullReadQueryCount(float romVersion);

// The first step alone: "ATI3" into romText and romVersion. For a caller
// that needs to know the adapter's ROM version without reading the rest.
bool readRomVersion(link::AtExchange& exchange, DeviceSettings& settings, ReadFailure* failure = nullptr);

// One register read back as a full read takes it apart: its query (for the
// "AT$N0" listing the whole listing) is sent and the key's value taken out of
// the reply into held. False with failure filled when the query failed or
// the value cannot be taken.
bool readRegister(link::AtExchange& exchange, const SettingKey& key, RegisterValue& held,
                  ReadFailure* failure = nullptr);

// One line for a person: "step 16 (AT$M1?): the adapter did not answer the query".
QString describeReadFailure(const ReadFailure& failure);

} // namespace ravonel::settings
