#pragma once

namespace ravonel::shell {

// Installs Qt's own Japanese translation (Debian's qt6-translations-l10n),
// so that standard buttons read "はい", "いいえ", "キャンセル". False when it
// is not installed; the program then shows Qt's English button texts.
bool loadJapaneseTranslation();

} // namespace ravonel::shell
