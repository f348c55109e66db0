#pragma once
#include "screens/data_port_write.h"
#include "screens/register_screen.h"
#include <array>

class QButtonGroup;
class QComboBox;
class QLineEdit;

namespace ravonel::screens {

// Data_1, the settings of the data port: the no-traffic supervision time,
// the ER signal control, the port's own address and, from ROM 1.10,
// bandwidth on demand. On an older adapter the BOD controls show nothing
// and are disabled. "登録" checks the supervision time, writes the
// registers and closes the screen.
class DataPortScreen final : public RegisterScreen, private DataPortControls {
    Q_OBJECT
public:
    DataPortScreen(shell::AppContext& context, const shell::ScreenTraits& traits, QWidget* menu);

    QButtonGroup* group(DataPortGroup group) const;

private:
    void build();
    void load();
    void disableBod();
    bool checkEntries() override;
    bool writeSettings(link::AtExchange& exchange, settings::DeviceSettings& settings) override;

    QString supervisionMinutes() const override;
    std::optional<int> selectedButton(DataPortGroup group) const override;
    QString address() const override;
    QString subaddress() const override;
    std::optional<int> shownNumber(DataPortList list) const override;

    QLineEdit* supervisionBox_ = nullptr;
    QLineEdit* addressBox_ = nullptr;
    QLineEdit* subaddressBox_ = nullptr;
    QButtonGroup* erSignal_ = nullptr;
    QButtonGroup* resourceBod_ = nullptr;
    QButtonGroup* throughputBod_ = nullptr;
    std::array<QComboBox*, dataPortListCount> lists_{};
    // The BOD frames, lists and unit labels.
    QList<QWidget*> bodControls_;
};

} // namespace ravonel::screens
