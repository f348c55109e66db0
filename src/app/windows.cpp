#include "app/windows.h"
#include "backup/restore_window.h"
#include "backup/settings_file_actions.h"
#include "display/charges_screen.h"
#include "display/display_menu.h"
#include "display/log_screen.h"
#include "display/product_info_screen.h"
#include "screens/pages.h"
#include "shell/main_window.h"
#include "shell/small_windows.h"
#include "update/firmware_update_screen.h"
#include "update/transfer_window.h"

namespace ravonel::app {

namespace {
using shell::AppContext;
using shell::HelpTopic;
using shell::ScreenTraits;

// A screen whose constructor takes (context, traits, menu).
template <typename S>
QWidget* screen(AppContext& context, const ScreenTraits& traits, QWidget* menu)
{
    return new S(context, traits, menu);
}

template <int port>
QWidget* telPortPage(AppContext& context, const ScreenTraits& traits, QWidget* menu)
{
    return screens::createTelPortPage(context, traits, port, menu);
}

template <int port>
QWidget* speedDialPage(AppContext& context, const ScreenTraits& traits, QWidget* menu)
{
    return screens::createSpeedDialPage(context, traits, port, menu);
}

QWidget* portCommonPage(AppContext& context, const ScreenTraits& traits, QWidget* menu)
{
    return screens::createPortCommonPage(context, traits, menu);
}

QWidget* telCommonPage(AppContext& context, const ScreenTraits& traits, QWidget* menu)
{
    return screens::createTelCommonPage(context, traits, menu);
}

QWidget* dataPortPage(AppContext& context, const ScreenTraits& traits, QWidget* menu)
{
    return screens::createDataPortPage(context, traits, menu);
}

// The windows that the program opens itself, built at rest.
QWidget* mainMenu(AppContext& context, const ScreenTraits&, QWidget*)
{
    return new shell::MainMenu(context);
}

QWidget* splashWindow(AppContext&, const ScreenTraits&, QWidget*)
{
    return new shell::SplashWindow;
}

QWidget* portChoiceWindow(AppContext& context, const ScreenTraits&, QWidget*)
{
    return new shell::PortChoiceWindow(context.connection.comPortNumber, &context.help,
                                       shell::portDevices(context.serial.portMap(), *context.portCatalogue));
}

QWidget* resetWindow(AppContext&, const ScreenTraits&, QWidget* parent)
{
    return new shell::ResetWindow(parent, {});
}

QWidget* restoreWindow(AppContext& context, const ScreenTraits& traits, QWidget* menu)
{
    return new backup::RestoreWindow(context, traits, menu);
}

QWidget* transferWindow(AppContext& context, const ScreenTraits&, QWidget* parent)
{
    return new update::TransferWindow(context, QString(), parent);
}


// In the order of the help contents: a topic is listed where it first appears.
// name, caption, help item, topic, opened by (menu window, button), locked
// during an unfinished update, refuses to close while busy, factory.
constexpr shell::WindowEntry windowTable[] = {
    {"Main", nullptr, "HELP", HelpTopic::MainMenu, nullptr, nullptr, false, false, &mainMenu},
    {"CommDat", QT_TRANSLATE_NOOP("Windows", "ポート共通設定"), "HELP_COMMDAT", HelpTopic::PortCommon, "Main", "Command1", true, true,
     &portCommonPage},
    {"Ana_A", QT_TRANSLATE_NOOP("Windows", "ＴＥＬ１ポート設定"), "HELP_ANA_A", HelpTopic::TelPort, "Main", "Command2", true, true,
     &telPortPage<1>},
    {"Tan_A", QT_TRANSLATE_NOOP("Windows", "短縮ダイヤル（TEL1ﾎﾟｰﾄ）"), "HELP_TAN", HelpTopic::SpeedDial, "Main", "Command3", true, true,
     &speedDialPage<1>},
    {"Ana_B", QT_TRANSLATE_NOOP("Windows", "ＴＥＬ２ポート設定"), "HELP_ANA_B", HelpTopic::TelPort, "Main", "Command4", true, true,
     &telPortPage<2>},
    {"Tan_B", QT_TRANSLATE_NOOP("Windows", "短縮ダイヤル（TEL2ﾎﾟｰﾄ）"), "HELP_TAN", HelpTopic::SpeedDial, "Main", "Command5", true, true,
     &speedDialPage<2>},
    {"TEL12Comm", QT_TRANSLATE_NOOP("Windows", "ＴＥＬ１・２ポート共通設定"), "HELP_TEL12COMM", HelpTopic::TelCommon, "Main", "Command9",
     true, true, &telCommonPage},
    {"Data_1", QT_TRANSLATE_NOOP("Windows", "データポート設定"), "HELP_DATA_1", HelpTopic::DataPort, "Main", "Command6", true, true,
     &dataPortPage},
    {"Dsp_Main", QT_TRANSLATE_NOOP("Windows", "各種データ表示"), "HELP_DSP_MAIN", HelpTopic::DisplayMenu, "Main", "Command7", true, false,
     &screen<display::DisplayMenu>},
    {"Kakin", QT_TRANSLATE_NOOP("Windows", "通信料金"), "HELP_KAKIN", HelpTopic::Charges, "Dsp_Main", "Command2", false, true,
     &screen<display::ChargesScreen>},
    {"Kousin", QT_TRANSLATE_NOOP("Windows", "通信記録"), "HELP_KOUSIN", HelpTopic::CommunicationLog, "Dsp_Main", "Command3", false, true,
     &screen<display::LogScreen>},
    {"Dsp_Inf", QT_TRANSLATE_NOOP("Windows", "製品情報"), "HELP_DSP_INF", HelpTopic::ProductInfo, "Dsp_Main", "Command1", false, false,
     &screen<display::ProductInfoScreen>},
    {"DLOAD", QT_TRANSLATE_NOOP("Windows", "バージョンアップ"), "HELP_DLOAD", HelpTopic::FirmwareUpdate, "Main", "Command8", false, false,
     &screen<update::FirmwareUpdateScreen>},
    // Opened by the settings-file menu's "ファイルから復元" with the file's differences.
    {backup::restoreWindowName, QT_TRANSLATE_NOOP("Windows", "ファイルから復元"), "HELP_FILE", HelpTopic::SettingsFiles,
     nullptr, nullptr, false, true, &restoreWindow},
    {"KIDOU", nullptr, nullptr, HelpTopic::None, nullptr, nullptr, false, false, &splashWindow},
    {"ComSel", nullptr, nullptr, HelpTopic::Troubleshooting, nullptr, nullptr, false, false, &portChoiceWindow},
    {"INITIAL", nullptr, nullptr, HelpTopic::None, nullptr, nullptr, false, false, &resetWindow},
    {"DL_EXE", nullptr, nullptr, HelpTopic::None, nullptr, nullptr, false, false, &transferWindow},
};

} // namespace

shell::WindowTable windows()
{
    return windowTable;
}

} // namespace ravonel::app
