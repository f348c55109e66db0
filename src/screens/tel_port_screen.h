#pragma once
#include "screens/register_screen.h"
#include "screens/tel_port_write.h"
#include <array>

class QButtonGroup;
class QLineEdit;

namespace ravonel::screens {

// The settings of one analogue telephone port: Ana_A for TEL1 (port 1),
// Ana_B for TEL2 (port 2). It fills its controls from DeviceSettings when it
// is built; "登録" writes all twelve of the port's registers and closes it.
class TelPortScreen final : public RegisterScreen, private TelPortControls {
    Q_OBJECT
public:
    TelPortScreen(shell::AppContext& context, const shell::ScreenTraits& traits, int port, QWidget* menu);

    int port() const { return port_; }
    QButtonGroup* group(TelPortGroup group) const;

private:
    void build();
    void load();
    bool writeSettings(link::AtExchange& exchange, settings::DeviceSettings& settings) override;

    std::optional<int> selectedButton(TelPortGroup group) const override;
    QString address() const override;
    QString subaddress() const override;

    int port_;
    std::array<QButtonGroup*, telPortGroupCount> groups_{};
    QLineEdit* addressBox_ = nullptr;
    QLineEdit* subaddressBox_ = nullptr;
};

} // namespace ravonel::screens
