#include "settings_file_menu/settings_windows.h"
#include <QCoreApplication>

namespace ravonel::screens {
PageTable portCommonTable(int port);
PageTable telPortTable(int port);
PageTable speedDialTable(int port);
PageTable telCommonTable(int port);
PageTable dataPortTable(int port);
} // namespace ravonel::screens

namespace ravonel::settings_file_menu {

const QList<SettingsWindow>& settingsWindows()
{
    static const QList<SettingsWindow> rows{
        {"CommDat", QT_TRANSLATE_NOOP("Windows", "ポート共通設定"), &screens::portCommonTable, 0},
        {"Ana_A", QT_TRANSLATE_NOOP("Windows", "ＴＥＬ１ポート設定"), &screens::telPortTable, 1},
        {"Tan_A", QT_TRANSLATE_NOOP("Windows", "短縮ダイヤル（TEL1ﾎﾟｰﾄ）"), &screens::speedDialTable, 1},
        {"Ana_B", QT_TRANSLATE_NOOP("Windows", "ＴＥＬ２ポート設定"), &screens::telPortTable, 2},
        {"Tan_B", QT_TRANSLATE_NOOP("Windows", "短縮ダイヤル（TEL2ﾎﾟｰﾄ）"), &screens::speedDialTable, 2},
        {"TEL12Comm", QT_TRANSLATE_NOOP("Windows", "ＴＥＬ１・２ポート共通設定"), &screens::telCommonTable, 0},
        {"Data_1", QT_TRANSLATE_NOOP("Windows", "データポート設定"), &screens::dataPortTable, 0},
    };
    return rows;
}

WindowPages settingsWindowPages()
{
    WindowPages pages;
    for (const SettingsWindow& row : settingsWindows())
        pages.append({QString::fromLatin1(row.objectName), row.table(row.port)});
    return pages;
}

QString describePlace(const settings::SettingKey& key)
{
    static const WindowPages pages = settingsWindowPages();
    const RegisterPlace place = placeOf(key, pages);
    for (const SettingsWindow& row : settingsWindows())
        if (place.window == QLatin1String(row.objectName))
            return QCoreApplication::translate("Windows", row.caption) + QStringLiteral(" / ") + place.setting;
    return QString();
}

} // namespace ravonel::settings_file_menu
