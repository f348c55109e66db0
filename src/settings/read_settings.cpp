/*
 * Sends the identification queries and then the planned register queries over one exchange,
 * storing values as they are taken from the replies. The ROM version comes first because it
 * decides which planned queries are sent and what total the progress counts to. Two helpers turn
 * an error into a filled ReadFailure, if the caller gave one, and a false result. Reading a single
 * register uses the same plan but works on a temporary copy.
 */
#include "settings/read_settings.h"
#include "link/commands.h"
#include "settings/read_plan.h"
#include "settings/value_rules.h"
#include <algorithm>

namespace ravonel::settings {

namespace {
constexpr int identificationQueries = 2; // "ATI3", "ATI4"

bool fail(ReadFailure* failure, ReadFailure::Reason reason, int step, const QString& query,
          const QString& entry = QString())
{
    if (failure)
        *failure = {reason, step, query, entry};
    return false;
}

// To be called straight after the failed query, since the cause is asked of the exchange and not
// of the query.
bool queryFailed(ReadFailure* failure, const link::AtExchange& exchange, int step, const QString& query)
{
    if (failure)
        *failure = {ReadFailure::Reason::QueryFailed, step, query, QString(), exchange.lastFailure()};
    return false;
}

// Steps 1 and 2: an identification query whose reply line is a text.
bool readIdentification(link::AtExchange& exchange, int step, const QString& command, const QString& entry,
                        QString& text, ReadFailure* failure)
{
    QString body;
    if (!exchange.queryDevice(command, body))
        return queryFailed(failure, exchange, step, command);
    const std::optional<QString> value = rules::takeLine(body, rules::findTextFor(command));
    if (!value)
        return fail(failure, ReadFailure::Reason::ValueUnreadable, step, command, entry);
    // Assigned once the line has been taken, so a failed query or an unreadable reply leaves the
    // old text in place.
    text = *value;
    return true;
}
} // namespace

bool readRomVersion(link::AtExchange& exchange, DeviceSettings& settings, ReadFailure* failure)
{
    const QString romQuery = link::cmd::identifyRom();
    if (!readIdentification(exchange, 1, romQuery, QStringLiteral("romText"), settings.romText, failure))
        return false;
    // romText already holds the new reply here; when no version is found, romVersion keeps its
    // earlier number beside it.
    const std::optional<float> version = rules::romVersionOf(settings.romText);
    if (!version)
        return fail(failure, ReadFailure::Reason::NoVersionMark, 1, romQuery);
    settings.romVersion = *version;
    return true;
}

int fullReadQueryCount(float romVersion)
{
    const QList<PlannedQuery>& queries = registerQueries();
    // The gate test is the one the read loop uses, so the total matches what is sent: 105 planned
    // queries open to a version give 2 + 105 = 107.
    const auto planned = std::count_if(queries.cbegin(), queries.cend(), [romVersion](const PlannedQuery& query) {
        return romAtLeast(romVersion, query.gate);
    });
    return identificationQueries + static_cast<int>(planned);
}

bool readAllSettings(link::AtExchange& exchange, DeviceSettings& settings, ReadFailure* failure,
                     const link::StepProgress& progress)
{
    if (!readRomVersion(exchange, settings, failure))
        return false;
    const QList<PlannedQuery>& queries = registerQueries();
    const int total = fullReadQueryCount(settings.romVersion);
    int done = 0;
    const auto queryDone = [&] {
        if (progress)
            progress(++done, total);
    };
    // The ROM query was sent before the total could be known, so it is reported here, as 1 of
    // total.
    queryDone();

    if (!readIdentification(exchange, 2, link::cmd::identifyProduct(), QStringLiteral("productName"),
                            settings.productName, failure))
        return false;
    queryDone();

    for (const PlannedQuery& query : queries) {
        if (!romAtLeast(settings.romVersion, query.gate))
            continue;
        QString body;
        if (!exchange.queryDevice(query.command, body))
            return queryFailed(failure, exchange, query.step, query.command);
        // One reply can fill several entries; those stored before an unreadable one keep their new
        // values.
        for (const PlannedValue& value : query.values) {
            if (!storePlannedValue(body, value, settings))
                return fail(failure, ReadFailure::Reason::ValueUnreadable, query.step, query.command,
                            registerName(value.key));
        }
        queryDone();
    }
    // Clears what an earlier failed call may have left in the caller's struct.
    if (failure)
        *failure = {};
    return true;
}

bool readRegister(link::AtExchange& exchange, const SettingKey& key, RegisterValue& held, ReadFailure* failure)
{
    for (const PlannedQuery& query : registerQueries()) {
        for (const PlannedValue& value : query.values) {
            if (value.key != key)
                continue;
            QString body;
            if (!exchange.queryDevice(query.command, body))
                return queryFailed(failure, exchange, query.step, query.command);
            // Goes through a scratch copy so that held changes on success alone, even when an
            // address was stored and its subaddress then failed.
            DeviceSettings scratch;
            if (!storePlannedValue(body, value, scratch))
                return fail(failure, ReadFailure::Reason::ValueUnreadable, query.step, query.command,
                            registerName(key));
            held = entryValue(scratch, key);
            return true;
        }
    }
    // Reached when no planned query fills the key: nothing was sent, hence step 0 and an empty
    // query.
    return fail(failure, ReadFailure::Reason::ValueUnreadable, 0, QString(), registerName(key));
}

QString describeReadFailure(const ReadFailure& failure)
{
    QString why;
    switch (failure.reason) {
    case ReadFailure::Reason::None:
        return QStringLiteral("no failure");
    case ReadFailure::Reason::QueryFailed:
        why = QStringLiteral("the adapter did not answer the query with success");
        break;
    case ReadFailure::Reason::NoVersionMark:
        why = QStringLiteral("the ROM version text holds no \"V\"");
        break;
    case ReadFailure::Reason::ValueUnreadable:
        why = QStringLiteral("the value of %1 in the reply cannot be taken apart").arg(failure.entry);
        break;
    }
    // The query and the reason go into one arg() call, so a "%1" inside either text is not
    // replaced in turn.
    return QStringLiteral("step %1 (%2): %3").arg(failure.step).arg(failure.query, why);
}

} // namespace ravonel::settings
