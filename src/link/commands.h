#pragma once
#include <QString>

// The adapter's fixed command lines, so that no caller assembles one by
// hand. Register writes are built from a register's key and value by the
// register catalogue (settings/register_catalogue.h).
namespace ravonel::link::cmd {

// "AT" + text.
QString plain(const QString& text);
// "AT" + register + "?".
QString query(const QString& reg);

QString identifyRom();          // "ATI3"
QString identifyProduct();      // "ATI4"
QString listDataPort();         // "AT$N0"
QString storeSettings();        // "AT$S"
QString restoreFactorySettings(); // "AT&F"
QString enterDownloadMode();    // "AT&#Q6"

// Charges and log.
QString lastCharge(int port);             // "AT\Y" + p
QString accumulatedCharge(int port);      // "AT\C" + p + "0"
QString clearAccumulatedCharge(int port); // "AT\C" + p + "1"
QString readLog();                        // "AT\H0"
QString clearLog();                       // "AT%Z"

} // namespace ravonel::link::cmd
