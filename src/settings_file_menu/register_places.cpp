#include "settings_file_menu/register_places.h"
#include "settings/settings_listing.h"
#include <QCoreApplication>

namespace ravonel::settings_file_menu {

using screens::Binding;
using screens::Codec;
using screens::PageTable;

namespace {

QString shown(const char* source)
{
    return source ? QCoreApplication::translate("SettingsPage", source) : QString();
}

// The caption of a button of an option binding; its row's where it has none of its own.
QString buttonCaption(const Binding& b, int id)
{
    const std::vector<int> ids = screens::buttonIds(b);
    for (size_t i = 0; i < ids.size(); ++i) {
        if (ids[i] != id)
            continue;
        if (i < b.captions.size() && b.captions[i])
            return shown(b.captions[i]);
        if (i < b.rowCaptions.size())
            return shown(b.rowCaptions[i]);
    }
    return QString();
}

// The binding that shows the key: the first with controls.
const Binding* bindingOf(const settings::SettingKey& key, const WindowPages& pages, QString* window = nullptr)
{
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

QString settingOf(const Binding& b)
{
    QStringList parts;
    // Controls captioned by rows and a column: the heading and the column.
    if (b.heading && b.column)
        return shown(b.heading) + u' ' + shown(b.column);
    if (b.frame)
        parts << shown(b.frame);
    // A check box or a single box with a caption of its own.
    if (b.codec == Codec::TickInverted || (b.controls.size() == 1 && b.codec != Codec::ListPosition
                                           && !b.captions.empty() && b.captions.size() == 1))
        parts << shown(b.captions.front());
    if (b.codec == Codec::DialledAddress && !b.captions.empty())
        parts << shown(b.captions.front());
    const QString row = rowOf(b.key);
    if (!row.isEmpty())
        parts << row;
    parts.removeAll(QString());
    return parts.join(u' ');
}

QString noEntry()
{
    return shown(QT_TRANSLATE_NOOP("SettingsPage", "なし"));
}

QString digitsShown(const QString& digits)
{
    return digits.isEmpty() ? noEntry() : digits;
}

} // namespace

RegisterPlace placeOf(const settings::SettingKey& key, const WindowPages& pages)
{
    RegisterPlace place;
    if (const Binding* b = bindingOf(key, pages, &place.window))
        place.setting = settingOf(*b);
    return place;
}

QString shownValue(const settings::SettingKey& key, const settings::DeviceSettings& record, const WindowPages& pages)
{
    const Binding* b = bindingOf(key, pages);
    const settings::RegisterValue value = settings::entryValue(record, key);
    if (!b)
        return settings::listedValue(value);
    const std::optional<int> choice = screens::shownChoice(*b, record);
    switch (b->codec) {
    case Codec::Option:
    case Codec::OptionFromOne:
    case Codec::OptionInverted:
    case Codec::ThroughputBod:
    case Codec::ThroughputBacp:
        if (choice) {
            if (const QString caption = buttonCaption(*b, *choice); !caption.isEmpty())
                return caption;
        }
        break;
    case Codec::TickInverted:
        if (choice)
            return shown(*choice ? QT_TRANSLATE_NOOP("SettingsPage", "する") : QT_TRANSLATE_NOOP("SettingsPage", "しない"));
        break;
    case Codec::MaskBits: {
        QStringList ticked;
        const std::vector<bool> bits = screens::shownBits(*b, std::get<qint16>(value));
        for (size_t i = 0; i < bits.size() && i < b->rowCaptions.size(); ++i)
            if (bits[i])
                ticked << shown(b->rowCaptions[i]);
        return ticked.isEmpty() ? noEntry() : ticked.join(QStringLiteral("、"));
    }
    case Codec::ListPosition:
        if (choice && *choice < int(b->captions.size()))
            return shown(b->captions[size_t(*choice)]);
        break;
    case Codec::ListNumber:
    case Codec::NumberText:
        break;
    case Codec::Text:
        return digitsShown(std::get<QString>(value));
    case Codec::Address:
    case Codec::DialledAddress:
    case Codec::SpeedDialRow: {
        const auto& pair = std::get<settings::AddressPair>(value);
        return pair.subaddress.isEmpty() ? digitsShown(pair.address) : pair.address + u'/' + pair.subaddress;
    }
    }
    return settings::listedValue(value);
}

bool previewRestore(const settings::SettingsFile& file, const settings::DeviceSettings& adapter,
                    const WindowPages& pages, RestorePreview& preview, settings::FileProblem& problem)
{
    preview = {};
    settings::ApplyPlan plan;
    if (!settings::planApply(file, adapter.romText, settings::LackingRegisters::Skip, plan, problem))
        return false;
    settings::DeviceSettings fromFile = adapter;
    for (const settings::FileEntry& entry : std::as_const(plan.writes))
        settings::storeEntry(fromFile, entry.key, entry.value);
    const QList<settings::FileEntry> differing = settings::differencesInCatalogueOrder(plan.writes, adapter);
    for (const settings::FileEntry& entry : differing)
        preview.writes.append({entry, placeOf(entry.key, pages), shownValue(entry.key, adapter, pages),
                               shownValue(entry.key, fromFile, pages)});
    for (const settings::FileEntry& entry : std::as_const(plan.skipped)) {
        settings::DeviceSettings alone;
        settings::storeEntry(alone, entry.key, entry.value);
        preview.skipped.append({entry, placeOf(entry.key, pages), QString(), shownValue(entry.key, alone, pages)});
    }
    preview.unchanged = plan.writes.size() - differing.size();
    return true;
}

} // namespace ravonel::settings_file_menu
