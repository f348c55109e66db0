/*
 * Falls back to English when Japanese is wanted but no installed font can draw it. The notice is
 * only filled in here, with the packages to install; printing it is left to the caller.
 */
#include "app/font_check.h"
#include "widgets/window_font.h"

namespace ravonel::app {

shell::Language languageWithFont(shell::Language wanted, bool japaneseFontInstalled, QString& notice)
{
    notice.clear();
    if (wanted != shell::Language::Japanese || japaneseFontInstalled)
        return wanted;
    notice = QStringLiteral("ravonel-setup: no installed font has the Japanese texts' glyphs, so the windows are "
                            "shown in English; for Japanese windows install one of these packages: %1")
                 .arg(widgets::japaneseFontPackages().join(QStringLiteral(", ")));
    return shell::Language::English;
}

} // namespace ravonel::app
