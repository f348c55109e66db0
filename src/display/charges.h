#pragma once
#include <QString>
#include <QStringView>
#include <array>
#include <functional>
#include <optional>

namespace ravonel::link {
class AtExchange;
}

// The charges the adapter keeps per port: the charge of the last call and
// the accumulated charge, in yen, as texts exactly as the adapter sent them.
namespace ravonel::display {

constexpr int chargePortCount = 3;
// Amounts indexed by port digit: 0 the data port, 1 TEL1, 2 TEL2.
using PortAmounts = std::array<QString, chargePortCount>;

// The order in which the accumulated charges are cleared: TEL1, TEL2, then
// the data port.
constexpr std::array<int, chargePortCount> clearOrder{1, 2, 0};

// The amount in a charge query's reply body: the text after findText
// ("AT\Y1 = "), found regardless of case, up to the line end that closes
// the reply. Nothing when the body holds no such line.
std::optional<QString> amountInBody(QStringView body, QStringView findText);

// An amount as a one-line box shows it: its own line only (up to the first
// CR or LF), each byte decoded as the adapter's other texts are.
QString amountForDisplay(QStringView amount);

// The total of the accumulated charges: the sum of each text's leading
// number (a text without one counts 0), in double precision.
double chargeTotal(const PortAmounts& accumulated);
// A total as the screen shows it: decimal, no leading blanks, never in
// exponent notation ("3345678", "12.5", "-5").
QString formatTotal(double total);

// What a failed step was sending, for messages on the command line.
struct ChargeFailure {
    QString command;
};

// Queries "AT\Y0", "AT\Y1", "AT\Y2" in this order. True with all three
// amounts; on failure amounts is left as it was.
bool readLastCharges(link::AtExchange& exchange, PortAmounts& amounts, ChargeFailure* failure = nullptr);
// Queries "AT\C00", "AT\C10", "AT\C20" in this order, likewise.
bool readAccumulatedCharges(link::AtExchange& exchange, PortAmounts& amounts, ChargeFailure* failure = nullptr);

// Sends the three clear commands in clearOrder and calls cleared(port) after
// each that succeeded. Stops at the first failure.
bool clearAccumulatedCharges(link::AtExchange& exchange, const std::function<void(int port)>& cleared,
                             ChargeFailure* failure = nullptr);

} // namespace ravonel::display
