/*
 * Describes the settings shared by both telephone ports as data: a list of bindings, each tying a
 * register key to the codec for its value, the names of its controls and their captions. The
 * entries follow the order of the steps in WriteTelCommonSettings, with the single settings first,
 * then the forwarding destinations, then the forwarding sources. The list is built afresh on each
 * call and returned by value.
 */
#include "screens/page_table.h"

namespace ravonel::screens {

using settings::NumberKey;
using settings::NumberReg;

// The argument is ignored: the keys below carry no port, so the same table comes back for any
// number.
PageTable telCommonTable(int)
{
    // QT_TRANSLATE_NOOP only marks a text for extraction and yields the literal itself, so the
    // pointers outlive this function. A later lookup has to use the same context, SettingsPage.
    const char* notUsed = QT_TRANSLATE_NOOP("SettingsPage", "使用しない");
    const char* used = QT_TRANSLATE_NOOP("SettingsPage", "使用する");
    auto option = [](NumberReg reg, const char* name, const char* frame, std::vector<const char*> buttons) {
        return Binding{NumberKey{reg}, Codec::Option, {QString::fromLatin1(name)}, std::move(buttons), frame};
    };
    PageTable table{
        option(NumberReg::PowerFailureRinging, "Option1", QT_TRANSLATE_NOOP("SettingsPage", "停電時 ＴＥＬ１の鳴動"),
               {QT_TRANSLATE_NOOP("SettingsPage", "ブザー鳴動  （ＴＡが鳴動）"), QT_TRANSLATE_NOOP("SettingsPage", "リンガ鳴動")}),
        option(NumberReg::PreferredPort, "Option2", QT_TRANSLATE_NOOP("SettingsPage", "優先着信ポート指定"),
               {QT_TRANSLATE_NOOP("SettingsPage", "指定しない"), QT_TRANSLATE_NOOP("SettingsPage", "ＴＥＬ１ポート")}),
        {settings::TextKey{settings::TextReg::SubscriberNumber}, Codec::Text, {QStringLiteral("Text2")}, {},
         QT_TRANSLATE_NOOP("SettingsPage", "契約者回線番号")},
        option(NumberReg::ThreePartyCalling, "Option3", QT_TRANSLATE_NOOP("SettingsPage", "三者通話"), {notUsed, used}),
        option(NumberReg::TransferDuringCall, "Option4", QT_TRANSLATE_NOOP("SettingsPage", "通信中転送"), {notUsed, used}),
        {NumberKey{NumberReg::SpeakerSwitchTimer}, Codec::ListNumber, {QStringLiteral("Combo1")}, {},
         QT_TRANSLATE_NOOP("SettingsPage", "話者切替タイマ")},
        option(NumberReg::CallForwarding, "Option5", QT_TRANSLATE_NOOP("SettingsPage", "着信転送"), {notUsed, used}),
        // The announcement modes by their position, the value of $Z5.
        {NumberKey{NumberReg::ForwardingAnnouncement}, Codec::ListPosition, {QStringLiteral("Combo2")},
         {QT_TRANSLATE_NOOP("SettingsPage", "転送ﾄｰｷなし、転送元ﾄｰｷなし、ﾕｰｻﾞ情報なし"),
          QT_TRANSLATE_NOOP("SettingsPage", "転送ﾄｰｷあり、転送元ﾄｰｷなし、ﾕｰｻﾞ情報なし"),
          QT_TRANSLATE_NOOP("SettingsPage", "転送ﾄｰｷなし、転送元ﾄｰｷあり、ﾕｰｻﾞ情報あり"),
          QT_TRANSLATE_NOOP("SettingsPage", "転送ﾄｰｷあり、転送元ﾄｰｷあり、ﾕｰｻﾞ情報あり"),
          QT_TRANSLATE_NOOP("SettingsPage", "転送ﾄｰｷなし、転送元ﾄｰｷなし、ﾕｰｻﾞ情報あり")},
         QT_TRANSLATE_NOOP("SettingsPage", "着信転送トーキ設定")},
    };
    const settings::IndexRange rows = settings::rowsOf(settings::AddressReg::ForwardingSource);
    // The last row is included, hence <=. The range comes from the source register but also drives
    // the destinations, so both loops cover the same rows.
    for (int row = rows.first; row <= rows.last; ++row) {
        table.push_back({settings::TextKey{settings::TextReg::ForwardingDestination, row}, Codec::Text,
                         {QStringLiteral("Text5_%1").arg(row)}, {QT_TRANSLATE_NOOP("SettingsPage", "転送先アドレス")}});
    }
    for (int row = rows.first; row <= rows.last; ++row) {
        // Two controls share one key here: row 1 binds Text3_1 for the address and Text4_1 for the
        // subaddress, with the captions in that order.
        table.push_back({settings::AddressKey{settings::AddressReg::ForwardingSource, 0, row}, Codec::DialledAddress,
                         {QStringLiteral("Text3_%1").arg(row), QStringLiteral("Text4_%1").arg(row)},
                         {QT_TRANSLATE_NOOP("SettingsPage", "転送元アドレス"), QT_TRANSLATE_NOOP("SettingsPage", "転送元ｻﾌﾞｱﾄﾞﾚｽ")}});
    }
    return table;
}

} // namespace ravonel::screens
