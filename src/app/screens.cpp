/*
 * Registers with the main menu a factory for each settings and display screen, under the name in
 * that screen's traits. The menu thus needs no knowledge of the page classes: a factory receives
 * the context and the parent widget and returns the new screen. Screens that exist once per TEL
 * port get their traits from a function of the port number, the other settings pages from
 * constants.
 */
#include "app/screens.h"
#include "display/display_menu.h"
#include "screens/pages.h"
#include "shell/main_window.h"
#include "update/dload_screen.h"

namespace ravonel::app {

namespace {
// The settings windows' traits (the window registry takes them over).
shell::ScreenTraits traitsOf(const char* name, const char* caption, const char* helpItem, int helpContext)
{
    // The literals hold Japanese text, so they are decoded as UTF-8.
    return {QString::fromUtf8(name), QString::fromUtf8(caption), QString::fromUtf8(helpItem), helpContext, true};
}
shell::ScreenTraits telPortTraits(int port)
{
    // A port other than 1 gets the TEL2 traits; registerScreens passes 1 and 2 only.
    return port == 1 ? traitsOf("Ana_A", "ＴＥＬ１ポート設定", "HELP_ANA_A", 3) : traitsOf("Ana_B", "ＴＥＬ２ポート設定", "HELP_ANA_B", 3);
}
shell::ScreenTraits speedDialTraits(int port)
{
    // Both ports share one help item, unlike the TEL port pages, but the names differ because each
    // is registered separately.
    return port == 1 ? traitsOf("Tan_A", "短縮ダイヤル（TEL1ﾎﾟｰﾄ）", "HELP_TAN", 4)
                     : traitsOf("Tan_B", "短縮ダイヤル（TEL2ﾎﾟｰﾄ）", "HELP_TAN", 4);
}
// These constants have static storage, so the factories below use them without a capture.
const shell::ScreenTraits portCommonTraits = traitsOf("CommDat", "ポート共通設定", "HELP_COMMDAT", 2);
const shell::ScreenTraits telCommonTraits = traitsOf("TEL12Comm", "ＴＥＬ１・２ポート共通設定", "HELP_TEL12COMM", 13);
const shell::ScreenTraits dataPortTraits = traitsOf("Data_1", "データポート設定", "HELP_DATA_1", 5);
} // namespace

void registerScreens(shell::Main& menu)
{
    // Each settings and display screen registers here as it is built.
    menu.registerScreen(portCommonTraits.name, [](shell::AppContext& context, QWidget* parent) {
        return screens::createPortCommonPage(context, portCommonTraits, parent);
    });
    for (const int port : {1, 2}) {
        // The port is captured by value, so each factory keeps its own number after the loop has
        // moved on.
        menu.registerScreen(telPortTraits(port).name, [port](shell::AppContext& context, QWidget* parent) {
            return screens::createTelPortPage(context, telPortTraits(port), port, parent);
        });
        menu.registerScreen(speedDialTraits(port).name, [port](shell::AppContext& context, QWidget* parent) {
            return screens::createSpeedDialPage(context, speedDialTraits(port), port, parent);
        });
    }
    // The stated return type makes the lambda return the base pointer; deduced, it would be
    // update::DLOAD*.
    menu.registerScreen(update::DLOAD::traits().name, [](shell::AppContext& context, QWidget* parent) -> shell::Screen* {
        return new update::DLOAD(context, parent);
    });
    menu.registerScreen(display::DisplayMenu::traits().name,
                        [](shell::AppContext& context, QWidget* parent) -> shell::Screen* {
                            return new display::DisplayMenu(context, parent);
                        });
    menu.registerScreen(telCommonTraits.name, [](shell::AppContext& context, QWidget* parent) {
        return screens::createTelCommonPage(context, telCommonTraits, parent);
    });
    menu.registerScreen(dataPortTraits.name, [](shell::AppContext& context, QWidget* parent) {
        return screens::createDataPortPage(context, dataPortTraits, parent);
    });
}

} // namespace ravonel::app
