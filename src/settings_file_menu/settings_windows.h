#pragma once
#include "settings_file_menu/register_places.h"

// The settings windows without their widgets, for a program with no
// desktop (ravonelctl): the object name, caption, binding table and port of
// each page row of the desktop's window registry, which a test holds alike.
namespace ravonel::settings_file_menu {

struct SettingsWindow {
    const char* objectName;
    const char* caption; // QT_TRANSLATE_NOOP("Windows", ...)
    screens::PageTable (*table)(int port);
    int port;
};

const QList<SettingsWindow>& settingsWindows();

// windowPages() of these rows.
WindowPages settingsWindowPages();

// "ＴＥＬ１ポート設定 / 通信クラス" (in the reader's language): where the
// desktop shows the register, as its restore preview names it; empty for a
// register no window shows.
QString describePlace(const settings::SettingKey& key);

} // namespace ravonel::settings_file_menu
