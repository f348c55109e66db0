#pragma once
#include "shell/language.h"

namespace ravonel::shell {

// Installs the translators of a language and makes it the interface
// language: for English the program's own translation (built into the
// program as :/i18n/ravonel-setup_en.qm) and Qt's English texts; for
// Japanese the program's source texts and Qt's own Japanese translation
// (Debian's qt6-translations-l10n), so that standard buttons read "はい",
// "いいえ", "キャンセル". Translators installed by an earlier call are
// removed first. False when a translation is missing; the texts it would
// have translated then stay as written.
bool installTranslations(Language language);

} // namespace ravonel::shell
