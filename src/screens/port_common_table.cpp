#include "screens/page_tables.h"
#include "screens/page_table.h"

namespace ravonel::screens {

using settings::NumberKey;
using settings::NumberReg;
using settings::WriteAction;

// Moves the data port from last place to first: columns 0, 1, 2 become ports 1, 2, 0. Applying it
// twice does not lead back to the column.
int portOfColumn(int column)
{
    Q_ASSERT(column >= 0 && column < portColumnCount);
    return (column + 1) % portColumnCount;
}

const char* columnCaption(int column)
{
    static constexpr const char* captions[portColumnCount] = {"TEL1", "TEL2", QT_TRANSLATE_NOOP("SettingsPage", "ﾃﾞｰﾀ")};
    Q_ASSERT(column >= 0 && column < portColumnCount);
    return captions[column];
}

PageTable portCommonTable(int)
{
    auto named = [](const char* group, int column) { return QStringLiteral("%1_%2").arg(QLatin1String(group)).arg(column); };
    const std::vector<const char*> captionless(3, nullptr);
    // How the numbers are read out: the third label's half-width "i" as in the other two.
    const std::vector<const char*> numberNames{QT_TRANSLATE_NOOP("SettingsPage", "ｉ・ナンバー情報１"),
                                               QT_TRANSLATE_NOOP("SettingsPage", "ｉ・ナンバー情報２"),
                                               QT_TRANSLATE_NOOP("SettingsPage", "ｉ・ナンバー情報３")};
    PageTable table;
    // The three notification entries are stored before the first command;
    // the commands go data port first. The rows top to bottom stand for
    // buttons 1, 0, 2.
    static constexpr const char* notificationGroups[portColumnCount] = {"Option3", "Option4", "Option5"};
    const std::vector<const char*> notificationRows{QT_TRANSLATE_NOOP("SettingsPage", "発信者番号通知する"),
                                                    QT_TRANSLATE_NOOP("SettingsPage", "発信者番号通知しない"),
                                                    QT_TRANSLATE_NOOP("SettingsPage", "Zelanﾈｯﾄ６４申込内容に従う")};
    for (int column = 0; column < portColumnCount; ++column) {
        table.push_back({NumberKey{NumberReg::CallerNotification, portOfColumn(column)}, Codec::Option,
                         {QLatin1String(notificationGroups[column])}, captionless, nullptr, {1, 0, 2},
                         WriteAction::StoreOnly, notificationRows, QT_TRANSLATE_NOOP("SettingsPage", "発信者番号通知"),
                         columnCaption(column)});
    }
    for (int port = 0; port < portColumnCount; ++port)
        table.push_back({NumberKey{NumberReg::CallerNotification, port}, Codec::Option, {}, {}, nullptr, {}, WriteAction::SendOnly});

    // Call acceptance: ticked means the port takes such calls, which its register holds as 0.
    static constexpr const char* acceptanceCaptions[portColumnCount] = {
        QT_TRANSLATE_NOOP("SettingsPage", "ＴＥＬ１ポート着信する"), QT_TRANSLATE_NOOP("SettingsPage", "ＴＥＬ２ポート着信する"),
        QT_TRANSLATE_NOOP("SettingsPage", "データポート着信する")};
    const struct {
        NumberReg reg;
        const char* boxes;
        const char* frame;
    } acceptance[] = {
        {NumberReg::NoSubaddressIncoming, "Check1", QT_TRANSLATE_NOOP("SettingsPage", "サブアドレスなし着信選択")},
        {NumberReg::GlobalIncoming, "Check2", QT_TRANSLATE_NOOP("SettingsPage", "グローバル着信選択")},
    };
    for (const auto& frame : acceptance) {
        for (int column = 0; column < portColumnCount; ++column) {
            table.push_back({NumberKey{frame.reg, portOfColumn(column)}, Codec::TickInverted, {named(frame.boxes, column)},
                             {acceptanceCaptions[column]}, frame.frame});
        }
    }

    // The i-number part; the runner skips it on an adapter below ROM 1.50.
    table.push_back({NumberKey{NumberReg::INumberService}, Codec::Option, {QStringLiteral("Option6")},
                     {QT_TRANSLATE_NOOP("SettingsPage", "使用しない"), QT_TRANSLATE_NOOP("SettingsPage", "使用する")},
                     QT_TRANSLATE_NOOP("SettingsPage", "ｉ・ナンバー")});
    for (int column = 0; column < portColumnCount; ++column) {
        table.push_back({NumberKey{NumberReg::INumberIncoming, portOfColumn(column)}, Codec::MaskBits,
                         {named("Check3", column), named("Check4", column), named("Check5", column)}, captionless,
                         nullptr, {}, WriteAction::StoreAndSend, numberNames,
                         QT_TRANSLATE_NOOP("SettingsPage", "ｉ・ナンバー着信設定"), columnCaption(column)});
    }
    static constexpr const char* outgoingGroups[portColumnCount] = {"Option7", "Option8", "Option9"};
    for (int column = 0; column < portColumnCount; ++column) {
        table.push_back({NumberKey{NumberReg::OutgoingINumber, portOfColumn(column)}, Codec::OptionFromOne,
                         {QLatin1String(outgoingGroups[column])}, captionless, nullptr, {}, WriteAction::StoreAndSend,
                         numberNames, QT_TRANSLATE_NOOP("SettingsPage", "発信ポート番号指定"), columnCaption(column)});
    }
    // Each box's label beside it; the third shows a half-width "i".
    static constexpr const char* numberLabels[] = {QT_TRANSLATE_NOOP("SettingsPage", "ｉ・ナンバー情報１"),
                                                   QT_TRANSLATE_NOOP("SettingsPage", "ｉ・ナンバー情報２"),
                                                   QT_TRANSLATE_NOOP("SettingsPage", "i・ナンバー情報３")};
    const settings::IndexRange numbers = settings::rowsOf(settings::TextReg::INumberText);
    for (int number = numbers.first; number <= numbers.last; ++number) {
        const auto n = size_t(number - numbers.first);
        table.push_back({settings::TextKey{settings::TextReg::INumberText, number}, Codec::Text,
                         {named("Text1", int(n))}, {numberNames[n]}, nullptr, {}, WriteAction::StoreAndSend,
                         {numberLabels[n]}, QT_TRANSLATE_NOOP("SettingsPage", "ｉ・ナンバー電話番号")});
    }
    return table;
}

} // namespace ravonel::screens
