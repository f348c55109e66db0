#pragma once
#include "settings/device_settings.h"
#include <QString>

namespace ravonel::shell {

struct AppContext;
class MainMenu;
class Shutdown;

// Editing the record of a settings file with no adapter attached, from the
// main menu.
class FileEditing {
public:
    FileEditing(AppContext& context, MainMenu& menu, Shutdown& shutdown)
        : context_(context), menu_(menu), shutdown_(shutdown)
    {
    }

    // Leaves the adapter (the question whether to store its settings comes
    // first; false when the user cancelled it) and edits the record instead:
    // the pages show and change the record alone, the windows that need an
    // adapter are disabled and the caption names the file. Shows the menu.
    bool start(const QString& path, const settings::DeviceSettings& record);
    // The question at the end while a file is edited: false when cancelled
    // or when the file could not be saved.
    bool leave();

private:
    AppContext& context_;
    MainMenu& menu_;
    Shutdown& shutdown_;
};

} // namespace ravonel::shell
