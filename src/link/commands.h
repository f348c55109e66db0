#pragma once
#include <QString>

// Builders for every command form the adapter takes, so that no caller
// assembles a command line by hand. Values go out in decimal without sign,
// leading zeros or blanks; an empty text goes out as "#".
namespace ravonel::link::cmd {

// "AT" + text: "ATI3", "AT$N0", "AT$S", "AT&F", "AT\H0", "AT%Z", "AT&#Q6".
QString plain(const QString& text);
// "AT" + register + "?".
QString query(const QString& reg);
// "AT" + register + "=" + value.
QString setNumber(const QString& reg, int value);
// "AT" + register + value, the forms without "=": "AT&D2", "AT\T1/2*1", "ATC02".
QString setNumberDirect(const QString& reg, int value);
// "AT" + register + "=" + text, or "=#" when the text is empty.
QString setText(const QString& reg, const QString& text);
// An address pair: "AT" + register + ["="] + address + ["/" + subaddress],
// or + "#" when both are empty. withEquals is false for "#Z", "#ZA", "#ZB".
QString setAddress(const QString& reg, const QString& address, const QString& subaddress, bool withEquals);

// Register names that carry numbers.
QString speedDialRegister(int port, int row);  // "&Z1" + "05"
QString callerNotificationRegister(int port);  // "C" + port digit
QString ownAddressRegister(int port);          // "#Z", "#ZA", "#ZB"
QChar portLetter(int port);                    // 'N', 'A', 'B'
QString portRegister(int port, int number);    // "$" + port letter + number: "$N5", "$B13"
QString receiverVolumeRegister(int port);      // "&H" + port digit
QString callWaitingRegister(int port);         // "\T" + port digit + "/2*"
QString callAcceptanceRegister(int port);      // "\T" + port digit + "/1*"

// Charges and log.
QString lastCharge(int port);          // "AT\Y" + p
QString accumulatedCharge(int port);   // "AT\C" + p + "0"
QString clearAccumulatedCharge(int port); // "AT\C" + p + "1"

} // namespace ravonel::link::cmd
