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
    // "ファイルに保存" while a file is edited: into that file.
    bool save();
    // "名前を付けて保存...": into a file the user chooses, which is edited from then on.
    bool saveAs();
    // "本体に接続": asks whether to save unsaved edits, then finds the
    // adapter and reads it as the start-up does.
    void returnToAdapter();

private:
    // Writes the record into path; says why it could not, and where it
    // went when sayWhere.
    bool writeTo(const QString& path, bool sayWhere);
    // The caption and the main menu's line name the edited file.
    void showEditedFile();

    AppContext& context_;
    MainMenu& menu_;
    Shutdown& shutdown_;
};

} // namespace ravonel::shell
