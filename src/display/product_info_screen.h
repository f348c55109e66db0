#pragma once
#include "settings/device_settings.h"
#include "shell/screen.h"

class QLineEdit;

namespace ravonel::display {

// Dsp_Inf: the ROM version text and the product name as the adapter gave
// them when the settings were read into the copy. Talks to nobody, closes at
// any time.
class ProductInfoScreen final : public shell::Screen {
    Q_OBJECT
public:
    ProductInfoScreen(shell::ScreenServices services, const settings::DeviceSettings& copy,
                      const shell::ScreenTraits& traits, QWidget* menu);

private:
    QLineEdit* romTextBox_;
    QLineEdit* productNameBox_;
};

} // namespace ravonel::display
