/*
 * Prints each port's last charge and its total to date, with a sum, as text or JSON, after
 * clearing the totals if asked. The amounts are read from the adapter into two sets indexed by
 * port, and both output forms are built from these. Confirmation comes before the session is
 * opened, so a refusal ends the command before any charge is cleared or read.
 */
#include "cli/irreversible_confirmation.h"
#include "cli/standard_output.h"
#include "cli/commands.h"
#include "cli/json_output.h"
#include "display/charges.h"
#include "link/commands.h"
#include "settings/settings_listing.h"
#include <cstdio>

namespace ravonel::cli {

namespace {
// The key of an amount: the register as its query names it ("\Y0", "\C10").
QString keyOf(const QString& query)
{
    // Drops the first two characters whatever they are, so a query must begin with a two-letter
    // prefix.
    return query.mid(2);
}

QByteArray listing(const display::PortAmounts& last, const display::PortAmounts& accumulated)
{
    QString text;
    for (int port = 0; port < display::chargePortCount; ++port)
        text += keyOf(link::cmd::lastCharge(port)) + u'=' + settings::escapeValue(last[port]) + u'\n';
    for (int port = 0; port < display::chargePortCount; ++port)
        text += keyOf(link::cmd::accumulatedCharge(port)) + u'=' + settings::escapeValue(accumulated[port]) + u'\n';
    // The sum covers the totals to date only; the last charges are not added.
    text += QStringLiteral("total=") + display::formatTotal(display::chargeTotal(accumulated)) + u'\n';
    // Amounts go out byte for byte as the adapter sent them.
    return text.toLatin1();
}
QJsonObject document(const display::PortAmounts& last, const display::PortAmounts& accumulated)
{
    QJsonObject object;
    for (int port = 0; port < display::chargePortCount; ++port) {
        object.insert(keyOf(link::cmd::lastCharge(port)), jsonOfAmount(last[port]));
        object.insert(keyOf(link::cmd::accumulatedCharge(port)), jsonOfAmount(accumulated[port]));
    }
    // Goes in as chargeTotal gives it, while the text listing passes it through formatTotal.
    object.insert(QStringLiteral("total"), display::chargeTotal(accumulated));
    return object;
}
} // namespace

int runCharges(const CliOptions& options)
{
    LinkStack stack(options);
    if (options.clear
        && !confirmIrreversible(
            options, stack,
            [&options](const QString& port) { return irreversibleAsk(options, port)->question; },
            "charges --clear"))
        return exitNothingSent;
    if (!stack.openSession())
        return 1;

    display::ChargeFailure failure;
    // Clearing comes before the reading, so the amounts printed are those after it; a failed clear
    // ends the command without a listing.
    if (options.clear && !display::clearAccumulatedCharges(stack.exchange, {}, &failure)) {
        std::fprintf(stderr, "ravonelctl: clearing the totals to date failed at %s\n",
                     qPrintable(failure.command));
        return 1;
    }
    display::PortAmounts last;
    display::PortAmounts accumulated;
    // The test stops at the first read that fails, so failure.command belongs to that one.
    if (!display::readLastCharges(stack.exchange, last, &failure)
        || !display::readAccumulatedCharges(stack.exchange, accumulated, &failure)) {
        std::fprintf(stderr, "ravonelctl: reading the charges failed at %s\n", qPrintable(failure.command));
        return 1;
    }
    if (options.json)
        return writeJson(document(last, accumulated)) ? 0 : 1;
    return writeOut(listing(last, accumulated)) ? 0 : 1;
}

} // namespace ravonel::cli
