/*
 * Builds the table from which the program opens its windows. An entry joins a window's name,
 * caption, help topic, menu button and locking flags to a factory function. Control runs from the
 * entry's make pointer to that factory, which picks what the window needs out of the shared
 * AppContext and returns a new widget. The settings pages share openPage and differ by page design
 * and port. Captions are only marked for translation here, so the code that shows them has to look
 * them up under "Windows".
 */
#include "app/windows.h"
#include "settings_file_menu/restore_window.h"
#include "settings_file_menu/settings_file_actions.h"
#include "settings_file_menu/settings_windows.h"
#include "display/charges_screen.h"
#include "display/display_menu.h"
#include "display/log_screen.h"
#include "display/product_info_screen.h"
#include "screens/settings_page.h"
#include "shell/main_menu.h"
#include "shell/port_choice_window.h"
#include "shell/reset_window.h"
#include "shell/splash_window.h"
#include "update/firmware_update_screen.h"

// The settings pages' designs, each in src/screens/<name>_page.cpp.
namespace ravonel::screens {
// A const object at namespace scope is local to its file unless declared extern, so the
// definitions need external linkage too. The table stores only the addresses, which are constant
// expressions, so it can be constexpr although the designs are defined elsewhere.
extern const PageDesign portCommonPage, telPortPage, speedDialPage, telCommonPage, dataPortPage;
}

namespace ravonel::app {

namespace {
using shell::AppContext;
using shell::HelpTopic;
using shell::WindowEntry;
using screens::openPage;

// A screen whose constructor takes (context, traits, menu).
template <typename S>
QWidget* screen(AppContext& context, const WindowEntry& entry, QWidget* menu)
{
    // The argument order is a contract for S: a class with another constructor fails to compile
    // where the table names the template.
    return new S(context, shell::traitsOf(entry), menu);
}

// A display screen that reads from the adapter: (services, commands, traits, menu).
template <typename S>
QWidget* readingScreen(AppContext& context, const WindowEntry& entry, QWidget* menu)
{
    // S gets the services and commands instead of the whole context, so a class cannot move
    // between this template and screen without a change to its constructor.
    return new S(context.screenServices(), context.adapterCommands(), shell::traitsOf(entry), menu);
}

// Has a function of its own because the window also takes context.settings and context.windows,
// which readingScreen does not pass.
QWidget* restoreWindow(AppContext& context, const WindowEntry& entry, QWidget* menu)
{
    return new settings_file_menu::RestoreWindow(context.screenServices(), context.adapterCommands(), context.settings,
                                                 context.windows, shell::traitsOf(entry), menu);
}

// Takes the settings but no adapter commands, so neither template fits its constructor.
QWidget* productInfoScreen(AppContext& context, const WindowEntry& entry, QWidget* menu)
{
    return new display::ProductInfoScreen(context.screenServices(), context.settings, shell::traitsOf(entry), menu);
}

// The windows that the program opens itself.
QWidget* mainMenu(AppContext& context, const WindowEntry&, QWidget*)
{
    // No parent is passed on, so whoever calls the factory has to see to the menu's lifetime.
    return new shell::MainMenu(context);
}

QWidget* splashWindow(AppContext&, const WindowEntry&, QWidget*)
{
    return new shell::SplashWindow;
}

QWidget* portChoiceWindow(AppContext& context, const WindowEntry&, QWidget*)
{
    // The device list is worked out each time the window is made. context.portCatalogue is
    // dereferenced for it, so it must be set before this entry is opened.
    return new shell::PortChoiceWindow(context.port(), &context.help,
                                       shell::portDevices(context.serial.portMap(), *context.portCatalogue));
}

// Unlike the other entries without a caption, this one hands its parent on to the window.
QWidget* resetWindow(AppContext& context, const WindowEntry&, QWidget* parent)
{
    return new shell::ResetWindow(context, context.settings, context.messages, parent);
}

QWidget* firmwareUpdateScreen(AppContext& context, const WindowEntry& entry, QWidget* menu)
{
    // The update layer sees no binding tables: the settings written back
    // after the update are named as the restore preview names them.
    const auto namer = [](const QString& reg) {
        const std::optional<settings::SettingKey> key = settings::keyForRegister(reg);
        // An empty string stands for a register without a known setting; dereferencing the empty
        // optional instead would be undefined behaviour.
        return key ? settings_file_menu::describePlace(*key) : QString();
    };
    // The lambda captures nothing, so the screen may keep it after this function has returned. The
    // braces fill one argument by position: the transfer program first, the trace path second.
    return new update::FirmwareUpdateScreen(context.screenServices(), context.adapterCommands(), context.settings,
                                            {context.transferProgram, context.tracePath}, shell::traitsOf(entry),
                                            menu, namer);
}

// In the order of the help contents: a topic is listed where it first appears.
// A topic is its help context number (the pages :/help/<number>.html).
// A menu's button stands at its place (row, column) in the menu's grid.
constexpr WindowEntry windowTable[] = {
    {.objectName = "Main", .helpItem = "HELP", .topic = HelpTopic::MainMenu,
     .closeButton = {"Command10", QT_TRANSLATE_NOOP("Windows", "終了"), {4, 1}}, .make = &mainMenu},
    {.objectName = "CommDat", .caption = QT_TRANSLATE_NOOP("Windows", "ポート共通設定"), .helpItem = "HELP_COMMDAT",
     .topic = HelpTopic{2}, .menu = "Main", .button = {"Command1", nullptr, {0, 0}}, .lockedDuringUpdate = true,
     .refuseCloseWhileBusy = true, .make = &openPage, .page = &screens::portCommonPage},
    {.objectName = "Ana_A", .caption = QT_TRANSLATE_NOOP("Windows", "ＴＥＬ１ポート設定"), .helpItem = "HELP_ANA_A",
     .topic = HelpTopic{3}, .menu = "Main", .button = {"Command2", nullptr, {1, 0}}, .lockedDuringUpdate = true,
     .refuseCloseWhileBusy = true, .make = &openPage, .page = &screens::telPortPage, .port = 1},
    {.objectName = "Tan_A", .caption = QT_TRANSLATE_NOOP("Windows", "短縮ダイヤル（TEL1ﾎﾟｰﾄ）"), .helpItem = "HELP_TAN",
     .topic = HelpTopic{4}, .menu = "Main",
     .button = {"Command3", QT_TRANSLATE_NOOP("Windows", "短縮ﾀﾞｲﾔﾙ(TEL1ﾎﾟｰﾄ)"), {2, 0}}, .lockedDuringUpdate = true,
     .refuseCloseWhileBusy = true, .make = &openPage, .page = &screens::speedDialPage, .port = 1},
    {.objectName = "Ana_B", .caption = QT_TRANSLATE_NOOP("Windows", "ＴＥＬ２ポート設定"), .helpItem = "HELP_ANA_B",
     .topic = HelpTopic{3}, .menu = "Main", .button = {"Command4", nullptr, {3, 0}}, .lockedDuringUpdate = true,
     .refuseCloseWhileBusy = true, .make = &openPage, .page = &screens::telPortPage, .port = 2},
    {.objectName = "Tan_B", .caption = QT_TRANSLATE_NOOP("Windows", "短縮ダイヤル（TEL2ﾎﾟｰﾄ）"), .helpItem = "HELP_TAN",
     .topic = HelpTopic{4}, .menu = "Main",
     .button = {"Command5", QT_TRANSLATE_NOOP("Windows", "短縮ﾀﾞｲﾔﾙ（TEL2ﾎﾟｰﾄ)"), {4, 0}}, .lockedDuringUpdate = true,
     .refuseCloseWhileBusy = true, .make = &openPage, .page = &screens::speedDialPage, .port = 2},
    {.objectName = "TEL12Comm", .caption = QT_TRANSLATE_NOOP("Windows", "ＴＥＬ１・２ポート共通設定"), .helpItem = "HELP_TEL12COMM",
     .topic = HelpTopic{13}, .menu = "Main", .button = {"Command9", nullptr, {0, 1}}, .lockedDuringUpdate = true,
     .refuseCloseWhileBusy = true, .make = &openPage, .page = &screens::telCommonPage},
    {.objectName = "Data_1", .caption = QT_TRANSLATE_NOOP("Windows", "データポート設定"), .helpItem = "HELP_DATA_1",
     .topic = HelpTopic{5}, .menu = "Main", .button = {"Command6", nullptr, {1, 1}}, .lockedDuringUpdate = true,
     .refuseCloseWhileBusy = true, .make = &openPage, .page = &screens::dataPortPage},
    {.objectName = "Dsp_Main", .caption = QT_TRANSLATE_NOOP("Windows", "各種データ表示"), .helpItem = "HELP_DSP_MAIN",
     .topic = HelpTopic{6}, .menu = "Main", .button = {"Command7", nullptr, {2, 1}},
     .closeButton = {"Command4", QT_TRANSLATE_NOOP("Windows", "戻る"), {0, 1}}, .lockedDuringUpdate = true,
     .needsAdapter = true, .make = &screen<display::DisplayMenu>},
    {.objectName = "Kakin", .caption = QT_TRANSLATE_NOOP("Windows", "通信料金"), .helpItem = "HELP_KAKIN",
     .topic = HelpTopic{7}, .menu = "Dsp_Main", .button = {"Command2", nullptr, {0, 0}},
     .refuseCloseWhileBusy = true, .make = &readingScreen<display::ChargesScreen>},
    {.objectName = "Kousin", .caption = QT_TRANSLATE_NOOP("Windows", "通信記録"), .helpItem = "HELP_KOUSIN",
     .topic = HelpTopic{8}, .menu = "Dsp_Main", .button = {"Command3", nullptr, {1, 0}},
     .refuseCloseWhileBusy = true, .make = &readingScreen<display::LogScreen>},
    {.objectName = "Dsp_Inf", .caption = QT_TRANSLATE_NOOP("Windows", "製品情報"), .helpItem = "HELP_DSP_INF",
     .topic = HelpTopic{9}, .menu = "Dsp_Main", .button = {"Command1", nullptr, {2, 0}},
     .make = &productInfoScreen},
    {.objectName = "DLOAD", .caption = QT_TRANSLATE_NOOP("Windows", "バージョンアップ"), .helpItem = "HELP_DLOAD",
     .topic = HelpTopic{10}, .menu = "Main", .button = {"Command8", nullptr, {3, 1}},
     .needsAdapter = true, .make = &firmwareUpdateScreen},
    // Opened by the settings-file menu's "ファイルから復元" with the file's differences.
    {.objectName = settings_file_menu::restoreWindowName, .caption = QT_TRANSLATE_NOOP("Windows", "ファイルから復元"),
     .helpItem = "HELP_FILE", .topic = HelpTopic{15}, .refuseCloseWhileBusy = true,
     .make = &restoreWindow},
    {.objectName = "KIDOU", .make = &splashWindow},
    {.objectName = "ComSel", .topic = HelpTopic::Troubleshooting, .make = &portChoiceWindow},
    {.objectName = "INITIAL", .make = &resetWindow},
};

} // namespace

// A new entry with a button needs a menu that is itself an entry's objectName, and a free cell in
// that menu's grid. In Main, rows 0 to 4 of columns 0 and 1 are all taken, {4, 1} by the close
// button, so another button needs a new row or column. Button names may repeat across windows:
// Command4 is Ana_B's button in Main and also the close button of Dsp_Main.
shell::WindowTable windows()
{
    // The array has static storage, so a table that merely refers to it stays valid for the whole
    // run. Moving rows changes the help contents: topic 13 now comes between 4 and 5, and the
    // second rows for topics 3 and 4 add nothing.
    return windowTable;
}

} // namespace ravonel::app
