#pragma once
#include "screens/register_screen.h"
#include "screens/tel_common_write.h"
#include <array>

class QButtonGroup;
class QComboBox;
class QLineEdit;

namespace ravonel::screens {

// TEL12Comm, the settings the two telephone ports share: the preferred
// incoming port, TEL1's ringing during a power failure and, from ROM 1.10,
// three-party calling, transfer during a call, the speaker-switch timer, the
// subscriber line number and call forwarding with its three rows. On an
// older adapter those controls are emptied and disabled. "登録" checks the
// forwarding rows, writes the registers and closes the screen.
class TelCommonScreen final : public RegisterScreen, private TelCommonControls {
    Q_OBJECT
public:
    TelCommonScreen(shell::AppContext& context, const shell::ScreenTraits& traits, QWidget* menu);

    QButtonGroup* group(TelCommonGroup group) const;

private:
    void build();
    QWidget* buildForwardingFrame();
    void load();
    void disableFromRom110();
    bool checkEntries() override;
    bool writeSettings(link::AtExchange& exchange, settings::DeviceSettings& settings) override;

    std::optional<int> selectedButton(TelCommonGroup group) const override;
    std::optional<int> speakerSwitchSeconds() const override;
    int announcementPosition() const override;
    QString subscriberNumber() const override;
    QString forwardingSourceAddress(int row) const override;
    QString forwardingSourceSubaddress(int row) const override;
    QString forwardingDestination(int row) const override;

    std::array<QButtonGroup*, telCommonGroupCount> groups_{};
    QComboBox* timerList_ = nullptr;
    QComboBox* announcementList_ = nullptr;
    QLineEdit* subscriberBox_ = nullptr;
    std::array<QLineEdit*, forwardingRowCount> sourceAddressBoxes_{};
    std::array<QLineEdit*, forwardingRowCount> sourceSubaddressBoxes_{};
    std::array<QLineEdit*, forwardingRowCount> destinationBoxes_{};
    // The frames and labels of what only an adapter from ROM 1.10 has.
    QList<QWidget*> fromRom110_;
};

} // namespace ravonel::screens
