#pragma once
#include "link/whole_file.h"
#include <QString>

// The program's own state: $XDG_STATE_HOME/ravonel (~/.local/state/ravonel
// when XDG_STATE_HOME is unset or not absolute), private to the user since
// it holds the adapter's settings and numbers:
//   backups/              the automatic backups (settings/backup_store.h)
//   devices/NAME/         what concerns one adapter (link/update_record.h)
namespace ravonel::link {

QString stateFolder();

// Creates the state folder 0700; the first call in a process also takes
// group and other permissions from what the folder already holds (files
// 0600, folders 0700). False with the reason when it cannot be made.
bool prepareStateFolder(QString* reason);

// The same tightening, once per process, of a state folder that exists,
// creating nothing: for a program that only reads it.
void tightenStateFolder();

// Writes a whole file (writeWholeFile) below the state folder, creating it
// and the file's folder privately first.
FileWrite writeStateFile(const QString& path, QByteArrayView content);

// A device as a file name shows it, the same whichever path names it: its
// stable name in /dev/serial/by-id when it has one
// ("usb-FTDI_FT232R_USB_UART_A1B2C3-if00-port0"), else its path below /dev
// with "/" as "_" ("ttyUSB0", "pts_3"); characters a file name should not
// hold are %-encoded, and so is a leading "." (never a hidden file). Empty
// for an empty path.
QString deviceFileName(const QString& devicePath);

// The stable by-id name of the device, or empty when it has none.
QString stableDeviceName(const QString& devicePath);

// $STATE/devices/<deviceFileName>: the records of one adapter.
QString deviceStateFolder(const QString& devicePath);

} // namespace ravonel::link
