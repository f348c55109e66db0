#pragma once
#include "link/adapter_session.h"
#include "link/serial_port_catalogue.h"
#include "shell/adapter_commands.h"
#include "settings/device_settings.h"
#include "shell/file_chooser.h"
#include "shell/help_viewer.h"
#include "shell/message_boxes.h"
#include "shell/screen_services.h"
#include <functional>
#include <span>

namespace ravonel::shell {

struct WindowEntry;

// What the windows share: the adapter's session, the settings record, the
// busy flag and the two interfaces through which the user is told things.
// Tests build one on a scripted or emulated port and a recording message box.
struct AppContext : link::AdapterSession {
    AppContext(link::PortDevice& device, link::Clock& clock, link::EventPump& pump, link::PortMap map,
               MessageBoxes& messageBoxes, HelpViewer& helpViewer)
        : AdapterSession(device, clock, pump, std::move(map)), messages(messageBoxes), help(helpViewer)
    {
    }

    settings::DeviceSettings settings;
    // A screen is exchanging a series of commands; such screens refuse to close.
    bool commBusy = false;
    MessageBoxes& messages;
    HelpViewer& help;
    // The serial devices the port choice offers; tests put a list of their own.
    const link::SerialPortCatalogue* portCatalogue = &link::systemSerialPorts();
    // Called when a command failed because the device vanished (the port
    // closed under it); the main menu leads back through the port choice.
    std::function<void()> deviceLost;
    // Every window the menus open (app::windows()); empty: the menus open nothing.
    std::span<const WindowEntry> windows;

    // The settings-file menu asks for files here; tests put one of their own.
    FileChooser* files = &desktopFileChooser();
    // What the settings-file menu's items do (app::settingsFileActions());
    // unset: the items are disabled.
    struct SettingsFileActions {
        std::function<void(QWidget* menu)> save;
        std::function<void(QWidget* menu)> restore;
        std::function<void(QWidget* menu)> edit;
    } settingsFileActions;
    // While a file is edited (editingFile()), "登録" changes the copy alone.

    // The firmware transfer runs as "ravonelctl update" in a process of its
    // own: this program (empty: the one beside the program, else on PATH),
    // tracing into tracePath (empty: no trace) as the program does.
    QString transferProgram;
    QString tracePath;

    // The narrow views that windows take instead of the whole context.
    ScreenServices screenServices() { return {help, commBusy}; }
    AdapterCommands adapterCommands() { return {*this, messages, deviceLost}; }
};

// showCommandError(context.adapterCommands(), parent).
void showCommandError(AppContext& context, QWidget* parent);

} // namespace ravonel::shell
