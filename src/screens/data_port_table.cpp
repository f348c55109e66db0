/*
 * Describes the data port page as a fixed table of bindings, each tying a register to its codec
 * and, where it has any, its controls and captions. The order of the rows is the order in which
 * writeSteps turns them into steps, so moving a row changes what the adapter receives first. Three
 * rows serve the one throughput group: the first only stores ThroughputBod, the second stores and
 * sends Bacp, and the third, with no controls, only sends the stored ThroughputBod.
 */
#include "screens/page_table.h"

namespace ravonel::screens {

using settings::NumberKey;
using settings::NumberReg;
using settings::WriteAction;

PageTable dataPortTable(int)
{
    // Shared by the two rows that name Option4, so both give buttonIds three captions and thus the
    // same buttons 0, 1 and 2.
    const std::vector<const char*> throughput = {QT_TRANSLATE_NOOP("SettingsPage", "使用しない"),
                                                 QT_TRANSLATE_NOOP("SettingsPage", "使用する"),
                                                 QT_TRANSLATE_NOOP("SettingsPage", "使用する（ＢＡＣＰ）")};
    const char* throughputFrame = QT_TRANSLATE_NOOP("SettingsPage", "スループットＢＯＤ");
    auto list = [](NumberReg reg, const char* name, const char* frame) {
        return Binding{NumberKey{reg}, Codec::ListNumber, {QString::fromLatin1(name)}, {}, frame};
    };
    // Ids pair with captions by position: {2, 0} gives the first Option3 button index 2 and the
    // second index 0, so choosing the second writes 0, and a stored 1 selects neither.
    return {
        {NumberKey{NumberReg::NoTrafficTimeout}, Codec::NumberText, {QStringLiteral("Text3")}, {},
         QT_TRANSLATE_NOOP("SettingsPage", "無通信監視時間")},
        {NumberKey{NumberReg::ErSignalControl}, Codec::Option, {QStringLiteral("Option3")},
         {QT_TRANSLATE_NOOP("SettingsPage", "パソコンのＥＲ信号を監視する"), QT_TRANSLATE_NOOP("SettingsPage", "常時 ＯＮ")},
         QT_TRANSLATE_NOOP("SettingsPage", "ＥＲ信号制御"), {2, 0}},
        {settings::AddressKey{settings::AddressReg::OwnAddress, 0}, Codec::Address,
         {QStringLiteral("Text4"), QStringLiteral("Text2")},
         {QT_TRANSLATE_NOOP("SettingsPage", "自己ｱﾄﾞﾚｽ"), QT_TRANSLATE_NOOP("SettingsPage", "自己ｻﾌﾞｱﾄﾞﾚｽ")},
         QT_TRANSLATE_NOOP("SettingsPage", "アドレス")},
        // Both throughput BOD registers take the buttons' values before $M1 goes out.
        {NumberKey{NumberReg::ThroughputBod}, Codec::ThroughputBod, {QStringLiteral("Option4")}, throughput,
         throughputFrame, {}, WriteAction::StoreOnly},
        {NumberKey{NumberReg::Bacp}, Codec::ThroughputBacp, {QStringLiteral("Option4")}, throughput, throughputFrame},
        {NumberKey{NumberReg::ThroughputBod}, Codec::ThroughputBod, {}, {}, nullptr, {}, WriteAction::SendOnly},
        {NumberKey{NumberReg::ResourceBod}, Codec::Option, {QStringLiteral("Option2")},
         {QT_TRANSLATE_NOOP("SettingsPage", "使用しない"), QT_TRANSLATE_NOOP("SettingsPage", "発信／着信時に使用する"),
          QT_TRANSLATE_NOOP("SettingsPage", "発信時に使用する"), QT_TRANSLATE_NOOP("SettingsPage", "着信時に使用する")},
         QT_TRANSLATE_NOOP("SettingsPage", "リソースＢＯＤ")},
        list(NumberReg::LinkAddTime, "Combo1", QT_TRANSLATE_NOOP("SettingsPage", "リンク追加算出時間")),
        list(NumberReg::LinkRemoveTime, "Combo3", QT_TRANSLATE_NOOP("SettingsPage", "リンク削除算出時間")),
        list(NumberReg::LinkAddThreshold, "Combo2", QT_TRANSLATE_NOOP("SettingsPage", "リンク追加しきい値")),
        list(NumberReg::LinkRemoveThreshold, "Combo4", QT_TRANSLATE_NOOP("SettingsPage", "リンク削除しきい値")),
    };
}

} // namespace ravonel::screens
