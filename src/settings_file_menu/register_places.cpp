/*
 * Finds where the settings windows show a register and how its value reads there, and builds the
 * preview of a restore from that. A search through the pages' binding tables answers both
 * questions, so a place and its value come from the same binding. The preview plans the writes for
 * the adapter's ROM, keeps those that differ from the adapter's copy, and describes each by its
 * place and its two values.
 */
#include "settings_file_menu/register_places.h"
#include "screens/codec_rules.h"
#include "settings/settings_listing.h"
#include <QCoreApplication>

namespace ravonel::settings_file_menu {

using screens::Binding;
using screens::PageTable;

namespace {

// A null caption gives an empty string, which settingOf drops from its parts.
QString shown(const char* source)
{
    return source ? QCoreApplication::translate("SettingsPage", source) : QString();
}

// The binding that shows the key: the first with controls.
const Binding* bindingOf(const settings::SettingKey& key, const WindowPages& pages, QString* window = nullptr)
{
    // The order of pages and bindings decides when several match. A binding without controls shows
    // nothing and is passed over. The result points into the page tables and must not outlive
    // them.
    for (const WindowPage& page : pages) {
        for (const Binding& b : page.table) {
            if (b.key == key && !b.controls.isEmpty()) {
                if (window)
                    *window = page.window;
                return &b;
            }
        }
    }
    return nullptr;
}

// Keys count rows from 0 and the user from 1, so forwarding row 0 reads "1". Speed dial rows take
// their number from screens::rowNumber, and other keys have no row to show.
QString rowOf(const settings::SettingKey& key)
{
    if (const auto* text = std::get_if<settings::TextKey>(&key);
        text && text->reg == settings::TextReg::ForwardingDestination)
        return QString::number(text->row + 1);
    if (const auto* address = std::get_if<settings::AddressKey>(&key)) {
        if (address->reg == settings::AddressReg::SpeedDial)
            return screens::rowNumber(address->row);
        if (address->reg == settings::AddressReg::ForwardingSource)
            return QString::number(address->row + 1);
    }
    return QString();
}

// A heading with a column names the setting by itself. Otherwise frame, own name and row are
// joined as far as they exist: a frame and row 2 of a forwarding list, with no own name, give the
// frame's caption and "3".
QString settingOf(const Binding& b)
{
    QStringList parts;
    // Controls captioned by rows and a column: the heading and the column.
    if (b.heading && b.column)
        return shown(b.heading) + u' ' + shown(b.column);
    if (b.frame)
        parts << shown(b.frame);
    // A check box or a single box with a caption of its own.
    if (const char* name = screens::rulesOf(b.codec).ownName(b))
        parts << shown(name);
    const QString row = rowOf(b.key);
    if (!row.isEmpty())
        parts << row;
    // Empty parts would leave doubled or trailing spaces in the joined text.
    parts.removeAll(QString());
    return parts.join(u' ');
}

} // namespace

RegisterPlace placeOf(const settings::SettingKey& key, const WindowPages& pages)
{
    RegisterPlace place;
    if (const Binding* b = bindingOf(key, pages, &place.window))
        place.setting = settingOf(*b);
    return place;
}

// Takes the whole record because a control may show several registers together. A register without
// controls is given as the listing prints it.
QString shownValue(const settings::SettingKey& key, const settings::DeviceSettings& record, const WindowPages& pages)
{
    if (const Binding* b = bindingOf(key, pages))
        return screens::shownText(*b, record);
    return settings::listedValue(settings::entryValue(record, key));
}

bool previewRestore(const settings::SettingsFile& file, const settings::DeviceSettings& adapter,
                    const WindowPages& pages, RestorePreview& preview, settings::FileProblem& problem)
{
    // Cleared first, so a refused file does not leave an earlier preview behind.
    preview = {};
    settings::ApplyPlan plan;
    if (!settings::planApply(file, adapter.romText, settings::LackingRegisters::Skip, plan, problem))
        return false;
    // The planned writes are laid over a copy of the adapter's values before any is shown, so a
    // control that combines registers shows them as they would stand after the restore.
    settings::DeviceSettings fromFile = adapter;
    for (const settings::FileEntry& entry : std::as_const(plan.writes))
        settings::storeEntry(fromFile, entry.key, entry.value);
    const QList<settings::FileEntry> differing = settings::differencesInCatalogueOrder(plan.writes, adapter);
    for (const settings::FileEntry& entry : differing)
        preview.writes.append({entry, placeOf(entry.key, pages), shownValue(entry.key, adapter, pages),
                               shownValue(entry.key, fromFile, pages)});
    for (const settings::FileEntry& entry : std::as_const(plan.skipped)) {
        // The adapter has no value for this register, so the file's value is shown from a record
        // that holds nothing else from the file or the adapter.
        settings::DeviceSettings alone;
        settings::storeEntry(alone, entry.key, entry.value);
        preview.skipped.append({entry, placeOf(entry.key, pages), QString(), shownValue(entry.key, alone, pages)});
    }
    // With 40 planned writes of which 3 differ, 37 are unchanged.
    preview.unchanged = plan.writes.size() - differing.size();
    return true;
}

} // namespace ravonel::settings_file_menu
