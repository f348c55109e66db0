#include "settings_file_menu/register_places.h"
#include "screens/page_tables.h"
#include "settings/settings_listing.h"
#include <QCoreApplication>

namespace ravonel::settings_file_menu {

using screens::Binding;
using screens::Codec;
using screens::PageTable;
using settings::NumberKey;
using settings::NumberReg;

namespace {

QString shown(const char* source)
{
    return source ? QCoreApplication::translate("SettingsPage", source) : QString();
}

// The port-common page captions its captionless groups in its layout: the
// column (TEL1, TEL2, ﾃﾞｰﾀ), the group's heading and its rows.
const char* const columnCaptions[screens::portColumnCount] = {"TEL1", "TEL2",
                                                               QT_TRANSLATE_NOOP("SettingsPage", "ﾃﾞｰﾀ")};
const char* const notificationRows[] = {QT_TRANSLATE_NOOP("SettingsPage", "発信者番号通知する"),
                                        QT_TRANSLATE_NOOP("SettingsPage", "発信者番号通知しない"),
                                        QT_TRANSLATE_NOOP("SettingsPage", "Zelanﾈｯﾄ６４申込内容に従う")};
const char* const numberNames[] = {QT_TRANSLATE_NOOP("SettingsPage", "ｉ・ナンバー情報１"),
                                   QT_TRANSLATE_NOOP("SettingsPage", "ｉ・ナンバー情報２"),
                                   QT_TRANSLATE_NOOP("SettingsPage", "ｉ・ナンバー情報３")};

const char* layoutHeading(NumberReg reg)
{
    switch (reg) {
    case NumberReg::CallerNotification: return QT_TRANSLATE_NOOP("SettingsPage", "発信者番号通知");
    case NumberReg::INumberIncoming: return QT_TRANSLATE_NOOP("SettingsPage", "ｉ・ナンバー着信設定");
    case NumberReg::OutgoingINumber: return QT_TRANSLATE_NOOP("SettingsPage", "発信ポート番号指定");
    default: return nullptr;
    }
}

QString columnOf(int port)
{
    for (int column = 0; column < screens::portColumnCount; ++column)
        if (screens::portOfColumn(column) == port)
            return shown(columnCaptions[column]);
    return QString();
}

// The caption of a button of an option binding; the layout's rows where the table has none.
QString buttonCaption(const Binding& b, int id)
{
    const std::vector<int> ids = screens::buttonIds(b);
    for (size_t i = 0; i < ids.size(); ++i) {
        if (ids[i] != id)
            continue;
        if (i < b.captions.size() && b.captions[i])
            return shown(b.captions[i]);
        const auto reg = std::get<NumberKey>(b.key).reg;
        if (reg == NumberReg::CallerNotification && i < std::size(notificationRows))
            return shown(notificationRows[i]);
        if (reg == NumberReg::OutgoingINumber && i < std::size(numberNames))
            return shown(numberNames[i]);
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
    if (const auto* n = std::get_if<NumberKey>(&b.key)) {
        if (const char* heading = layoutHeading(n->reg))
            return shown(heading) + u' ' + columnOf(n->port);
    }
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
        for (size_t i = 0; i < bits.size() && i < std::size(numberNames); ++i)
            if (bits[i])
                ticked << shown(numberNames[i]);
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
