#pragma once
#include "shell/language.h"
#include <QString>

namespace ravonel::app {

// The language the windows can be shown in: the Japanese texts need a font
// with their glyphs. Without one, English, and notice is set to what the
// program says once on standard error (the packages that have such a font);
// otherwise notice is left empty.
shell::Language languageWithFont(shell::Language wanted, bool japaneseFontInstalled, QString& notice);

} // namespace ravonel::app
