/*
 * Reads and clears the charges per port over the link and turns the amounts into text and totals.
 * Both reads share one loop and differ only in the query function; the loop sends a query, cuts
 * the amount out of the reply and hands over all ports together or none. Amounts stay raw texts
 * until they are shown or added up.
 */
#include "display/charges.h"
#include "display/adapter_text.h"
#include "link/at_exchange.h"
#include "link/commands.h"
#include "settings/value_rules.h"
#include <QLocale>
#include <algorithm>
#include <cmath>

namespace ravonel::display {

namespace {
constexpr int significantDigits = 15;

using QueryFor = QString (*)(int port);

bool readAmounts(link::AtExchange& exchange, QueryFor query, PortAmounts& amounts, ChargeFailure* failure)
{
    // Filled aside and copied only after the last port, so the caller never gets a mix of new and
    // old amounts.
    PortAmounts read;
    for (int port = 0; port < chargePortCount; ++port) {
        const QString command = query(port);
        QString body;
        std::optional<QString> amount;
        if (exchange.queryDevice(command, body))
            amount = amountInBody(body, settings::rules::findTextFor(command));
        if (!amount) {
            if (failure)
                failure->command = command;
            return false;
        }
        read[port] = *amount;
    }
    amounts = read;
    return true;
}
} // namespace

std::optional<QString> amountInBody(QStringView body, QStringView findText)
{
    const qsizetype found = body.indexOf(findText, 0, Qt::CaseInsensitive);
    if (found < 0)
        return std::nullopt;
    // For a body "AT\Y1 = 120" with a closing CR LF this leaves "120"; only that last line end is
    // cut, earlier ones stay in the amount.
    QStringView amount = body.mid(found + findText.size());
    if (amount.endsWith(u"\r\n"))
        amount.chop(2);
    return amount.toString();
}

QString amountForDisplay(QStringView amount)
{
    const auto lineEnd =
        std::find_if(amount.begin(), amount.end(), [](QChar c) { return c == u'\r' || c == u'\n'; });
    return decodeAdapterText(amount.first(lineEnd - amount.begin()));
}

double chargeTotal(const PortAmounts& accumulated)
{
    double total = 0;
    for (const QString& amount : accumulated)
        total += settings::rules::leadingNumber(amount);
    return total;
}

QString formatTotal(double total)
{
    // log10 and the conversion to int below need a finite value.
    if (!std::isfinite(total))
        return QLocale::c().toString(total);
    total += 0.0; // -0 shows as 0
    // Fifteen significant digits, as many of them after the point as the
    // size leaves, without the zeros a fixed notation pads with.
    const int integerDigits = total == 0 ? 1 : int(std::floor(std::log10(std::fabs(total)))) + 1;
    // For 12.5 there are 2 integer digits and so 13 decimals; the padding zeros go below, leaving
    // "12.5". From 15 integer digits on, decimals is 0.
    const int decimals = std::max(0, significantDigits - integerDigits);
    QString text = QString::number(total, 'f', decimals);
    // Without a point the closing zeros belong to the number and must stay, as in a total of 16
    // digits.
    if (text.contains(u'.')) {
        while (text.endsWith(u'0'))
            text.chop(1);
        if (text.endsWith(u'.'))
            text.chop(1);
    }
    return text == QLatin1String("-0") ? QStringLiteral("0") : text;
}

bool readLastCharges(link::AtExchange& exchange, PortAmounts& amounts, ChargeFailure* failure)
{
    return readAmounts(exchange, &link::cmd::lastCharge, amounts, failure);
}

bool readAccumulatedCharges(link::AtExchange& exchange, PortAmounts& amounts, ChargeFailure* failure)
{
    return readAmounts(exchange, &link::cmd::accumulatedCharge, amounts, failure);
}

bool clearAccumulatedCharges(link::AtExchange& exchange, const std::function<void(int port)>& cleared,
                             ChargeFailure* failure)
{
    for (const int port : clearOrder) {
        const QString command = link::cmd::clearAccumulatedCharge(port);
        // Ports cleared before a failure stay cleared and have already been reported through
        // cleared; nothing is undone.
        if (!exchange.sendCommand(command)) {
            if (failure)
                failure->command = command;
            return false;
        }
        if (cleared)
            cleared(port);
    }
    return true;
}

} // namespace ravonel::display
