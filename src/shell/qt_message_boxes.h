#pragma once
#include "shell/message_boxes.h"

namespace ravonel::shell {

// Message boxes on MessageDialog; the standard buttons read in Japanese once
// Qt's own Japanese translation is loaded (see installTranslations).
class QtMessageBoxes final : public MessageBoxes {
public:
    MessageAnswer show(QWidget* parent, const QString& title, const QString& text, MessageStyle style) override;
};

} // namespace ravonel::shell
