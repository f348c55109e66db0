/*
 * Builds the table that describes one TEL port's settings page. Each row joins a register key for
 * the port to a codec, the names of its controls, the button captions and a frame text. A local
 * helper captures the port, so both ports share one set of rows and differ only in their keys and
 * in one caption. Captions are only marked for translation here and stay plain character pointers
 * in the context "SettingsPage".
 */
#include "screens/page_table.h"

namespace ravonel::screens {

using settings::NumberKey;
using settings::NumberReg;

PageTable telPortTable(int port)
{
    // The check works in debug builds only, and the port goes into each key as it is, so the
    // caller must pass 1 or 2.
    Q_ASSERT(port == 1 || port == 2);
    // The order of the captions gives the button index. In tel_port_write.cpp the index of a plain
    // group is also its register value, so {no, yes} must keep "しない" at 0 and "する" at 1.
    auto option = [port](NumberReg reg, const char* name, const char* frame, std::vector<const char*> buttons,
                         Codec codec = Codec::Option) {
        return Binding{NumberKey{reg, port}, codec, {QString::fromLatin1(name)}, std::move(buttons), frame};
    };
    // The captions differ in their first character, 疑 on port 1 and 擬 on port 2. Translations are
    // looked up by source text, so each spelling needs its own entry.
    const char* simulatedCallWaiting = port == 1 ? QT_TRANSLATE_NOOP("SettingsPage", "疑似キャッチホン")
                                                 : QT_TRANSLATE_NOOP("SettingsPage", "擬似キャッチホン");
    const char* no = QT_TRANSLATE_NOOP("SettingsPage", "しない");
    const char* yes = QT_TRANSLATE_NOOP("SettingsPage", "する");
    // The rows stand in the order in which WriteTelPortSettings writes the registers. The last row
    // has two text controls for one entry, because an address and its subaddress share a register.
    return {
        option(NumberReg::CommunicationClass, "Option9", QT_TRANSLATE_NOOP("SettingsPage", "通信クラス"),
               {QT_TRANSLATE_NOOP("SettingsPage", "電話"), QT_TRANSLATE_NOOP("SettingsPage", "ＦＡＸ"),
                QT_TRANSLATE_NOOP("SettingsPage", "なし")}),
        option(NumberReg::SelectiveReception, "Option13", QT_TRANSLATE_NOOP("SettingsPage", "識別着信"), {no, yes}),
        option(NumberReg::ReceiverVolume, "Option6", QT_TRANSLATE_NOOP("SettingsPage", "受話音量調整"),
               {QT_TRANSLATE_NOOP("SettingsPage", "小"), QT_TRANSLATE_NOOP("SettingsPage", "標準")}),
        option(NumberReg::RingingSignal, "Option19", QT_TRANSLATE_NOOP("SettingsPage", "呼出信号設定"),
               {QT_TRANSLATE_NOOP("SettingsPage", "呼出信号１"), QT_TRANSLATE_NOOP("SettingsPage", "呼出信号２")}),
        option(NumberReg::CallerNumberDisplay, "Option3", QT_TRANSLATE_NOOP("SettingsPage", "発信電話番号通知"), {no, yes}),
        option(NumberReg::CalledNumberDialIn, "Option5", QT_TRANSLATE_NOOP("SettingsPage", "着信電話番号通知"), {no, yes}),
        option(NumberReg::ForwardingPartyNumber, "Option8", QT_TRANSLATE_NOOP("SettingsPage", "転送元電話番号通知"),
               {no, yes}),
        option(NumberReg::CallingSubaddress, "Option11", QT_TRANSLATE_NOOP("SettingsPage", "発ｻﾌﾞｱﾄﾞﾚｽ付加設定"), {no, yes}),
        option(NumberReg::CalledSubaddress, "Option14", QT_TRANSLATE_NOOP("SettingsPage", "着ｻﾌﾞｱﾄﾞﾚｽ付加設定"), {no, yes}),
        option(NumberReg::CallWaiting, "Option1", QT_TRANSLATE_NOOP("SettingsPage", "キャッチホン"),
               {QT_TRANSLATE_NOOP("SettingsPage", "使用しない"), simulatedCallWaiting,
                QT_TRANSLATE_NOOP("SettingsPage", "Zelanキャッチホン")}),
        // Call rejection shows "しない" first, but its register holds 1 for calls accepted.
        option(NumberReg::CallAcceptance, "Option2", QT_TRANSLATE_NOOP("SettingsPage", "着信拒否"), {no, yes},
               Codec::OptionInverted),
        {settings::AddressKey{settings::AddressReg::OwnAddress, port}, Codec::Address,
         {QStringLiteral("Text1"), QStringLiteral("Text2")},
         {QT_TRANSLATE_NOOP("SettingsPage", "自己ｱﾄﾞﾚｽ"), QT_TRANSLATE_NOOP("SettingsPage", "自己ｻﾌﾞｱﾄﾞﾚｽ")},
         QT_TRANSLATE_NOOP("SettingsPage", "アドレス")},
    };
}

} // namespace ravonel::screens
