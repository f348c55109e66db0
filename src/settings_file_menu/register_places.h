#pragma once
#include "screens/page_table.h"
#include "settings/settings_file.h"
#include <QList>
#include <QString>

// A register as the settings windows show it, taken from the pages' binding
// tables: the window, the setting as that window captions it and a value as
// its controls show it (option caption, list entry, digits,
// address/subaddress), never the register's name.
namespace ravonel::settings_file_menu {

// The settings windows and the tables they show, as the window registry
// gives them (settings_file_menu::windowPages); the one source of what shows where.
struct WindowPage {
    QString window; // the object name, "Ana_A"
    screens::PageTable table;
};
using WindowPages = QList<WindowPage>;

struct RegisterPlace {
    QString window;  // the object name of the window that shows it ("Ana_A"); empty: none does
    QString setting; // the setting as that window captions it, in the reader's language
};

RegisterPlace placeOf(const settings::SettingKey& key, const WindowPages& pages);

// The value of the key as its window shows it when the record holds these
// values (the throughput BOD group shows $M3 together with $M1).
QString shownValue(const settings::SettingKey& key, const settings::DeviceSettings& record, const WindowPages& pages);

// One register a restore would change, as the preview lists it.
struct Difference {
    settings::FileEntry entry;
    RegisterPlace place;
    QString adapterShows; // empty for a register the adapter's ROM lacks
    QString fileShows;
};

struct RestorePreview {
    QList<Difference> writes;  // in the catalogue's order: what "書き込む" sends
    QList<Difference> skipped; // registers the adapter's ROM lacks
    qsizetype unchanged = 0;
};

// Checks the file against the adapter's copy as "ravonelctl apply" does
// (its romText, the values the adapter's ROM takes) and lists what differs.
bool previewRestore(const settings::SettingsFile& file, const settings::DeviceSettings& adapter,
                    const WindowPages& pages, RestorePreview& preview, settings::FileProblem& problem);

} // namespace ravonel::settings_file_menu
