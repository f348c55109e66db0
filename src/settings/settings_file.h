#pragma once
#include "settings/register_catalogue.h"
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <optional>

// A settings file: the KEY=VALUE lines that "ravonelctl read" prints, taken
// back in to be written to an adapter. Reading and checking are pure, so
// that nothing reaches the adapter before the whole file is known good.
namespace ravonel::settings {

// One register of the file, with the line it stands on (for an address
// pair, the line of its first part).
struct FileEntry {
    int line = 0;
    SettingKey key;
    RegisterValue value;
    QString written; // the value as the file gives it, for messages
};

struct SettingsFile {
    QString romText;     // the romText line's value; empty when there is none
    int romTextLine = 0; // 0: the file has no romText line
    QString productName; // the productName line's value, never written to an adapter
    QList<FileEntry> entries; // in the order of the file
};

// What is wrong with a file, for a message in the reader's language.
enum class FileFault {
    Unreadable,               // the file cannot be read (message: the system's reason)
    Missing,                  // no such file
    NotAFile,                 // a folder, a FIFO, a device
    TooLarge,                 // over 1 MiB
    NoEquals,                 // written: the line
    RepeatedKey,              // written: the key; otherLine: where it stood first
    BadEscape,                // written: the key
    UnknownRegister,          // written: the key
    AddressInOneLine,         // key; written: the key
    NotDigits,                // key; written: the value
    TooManyDigits,            // key; count: the digits, limit: the most it takes
    NotANumber,               // key; written: the value
    PairPartMissing,          // key; written: the part the file lacks (".subaddress")
    SubaddressWithoutAddress, // key
    NothingToApply,
    OtherRom,                 // fileRom, adapterRom: the identification texts
    Lacking,                  // key; romVersion: the adapter's
    LackingInFile,            // key; romVersion: the file's own (edited with no adapter)
    OutOfRange,               // key; written: the value; limits; romVersion
    NoRomVersion,
};

// Why a file cannot be applied: the line (0 for the file as a whole), a
// sentence for a person (English, as ravonelctl prints it) and what the
// sentence is made of, for the desktop's own words.
struct FileProblem {
    int line = 0;
    QString message = {};
    FileFault fault = FileFault::Unreadable;
    std::optional<SettingKey> key = {}; // the register concerned, when the fault names one
    QString written = {};               // the line, key or value as the file has it
    int otherLine = 0;
    int count = 0;
    int limit = 0;
    ValueLimits limits = {};
    float romVersion = 0.0f;
    QString fileRom = {};
    QString adapterRom = {};
};

// "0 to 10", "0 or 1", "2 to 20 in steps of 2": what a register takes, in English.
QString describeLimits(const ValueLimits& limits);

// Reads the lines (Latin-1, LF or CR LF ends, blank lines and comments -- a
// "#" alone or followed by a blank -- skipped, a UTF-8
// byte order mark in front ignored). Refuses a file without a register line
// ("nothing to apply"): an empty or blank file is no backup. Checks
// what needs no adapter: every line has "=", every key is a register of
// the record or one of the identification lines, no register stands twice,
// an address register gives both its .address and .subaddress lines,
// escapes are \\, \r and \n only, numbers are decimal digits, texts and
// address parts are digits within the register's limit.
bool readSettingsFile(QByteArrayView content, SettingsFile& file, FileProblem& problem);

// The record a file describes on its own, for editing it with no adapter:
// the identification of its romText and productName lines and its
// registers; what it leaves out stays 0 or empty. Refuses a file without a
// romText line naming a ROM version (the pages are gated by it) and a value
// that ROM version does not take.
bool recordOfFile(const SettingsFile& file, DeviceSettings& record, FileProblem& problem);

// What to do with registers that the adapter's ROM version lacks.
enum class LackingRegisters { Skip, Refuse };

struct ApplyPlan {
    QList<FileEntry> writes;  // in the order of the file
    QList<FileEntry> skipped; // registers the adapter's ROM version lacks
};

// Checks the file against the adapter it is to be written to: a romText
// line must name the adapter's ROM version; every number must be a value
// the register takes on that version. Registers the version lacks are
// skipped, or refused with LackingRegisters::Refuse.
bool planApply(const SettingsFile& file, const QString& adapterRomText, LackingRegisters lacking, ApplyPlan& plan,
               FileProblem& problem);

// The entries whose value differs from what the adapter holds, in the order
// given: what a write of only the changed registers sends.
QList<FileEntry> differingEntries(const QList<FileEntry>& entries, const DeviceSettings& adapter);
// The same in the catalogue's order (readOrder()), whatever order the file
// has: what the desktop's restore writes.
QList<FileEntry> differencesInCatalogueOrder(const QList<FileEntry>& entries, const DeviceSettings& adapter);

// "the adapter's ROM version 1.1 does not have $E3"
QString describeLacking(const FileEntry& entry, float adapterRomVersion);

} // namespace ravonel::settings
