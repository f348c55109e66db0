#pragma once
#include "screens/port_common_write.h"
#include "screens/register_screen.h"
#include <array>

class QButtonGroup;
class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;

namespace ravonel::screens {

// CommDat, the settings that concern TEL1, TEL2 and the data port side by
// side: caller number notification, call acceptance, and the i-number
// service (from ROM 1.50; its third number from 1.60). It fills its controls
// from DeviceSettings when it is built; "登録" writes them and closes it.
class PortCommonScreen final : public RegisterScreen, private PortCommonControls {
    Q_OBJECT
public:
    PortCommonScreen(shell::AppContext& context, const shell::ScreenTraits& traits, QWidget* menu);

private:
    QGroupBox* buildNotification();
    QGroupBox* buildAcceptance(AcceptanceFrame frame);
    QGroupBox* buildINumber();
    QWidget* buildNote();
    void load();
    void fitFontToWindow();
    void showEvent(QShowEvent* event) override;
    void switchOffThirdNumber();
    void switchOffINumber();
    bool writeSettings(link::AtExchange& exchange, settings::DeviceSettings& settings) override;

    std::optional<int> notificationButton(int column) const override;
    std::optional<bool> acceptanceTicked(AcceptanceFrame frame, int column) const override;
    std::optional<int> serviceButton() const override;
    std::optional<INumberTicks> incomingNumbers(int column) const override;
    std::optional<int> outgoingButton(int column) const override;
    bool numberEnabled(int number) const override;
    QString numberText(int number) const override;

    INumberTicks shownTicks(int column) const;

    // By column: TEL1, TEL2, data port.
    std::array<QButtonGroup*, portColumnCount> notificationGroups_{};
    std::array<std::array<QCheckBox*, portColumnCount>, 2> acceptanceBoxes_{}; // by AcceptanceFrame
    QGroupBox* iNumberFrame_ = nullptr;
    QButtonGroup* serviceGroup_ = nullptr;
    std::array<QLineEdit*, 3> numberBoxes_{};                                  // by number - 1
    std::array<std::array<QCheckBox*, portColumnCount>, 3> incomingBoxes_{};  // by number - 1
    std::array<QGroupBox*, portColumnCount> outgoingFrames_{};
    std::array<QButtonGroup*, portColumnCount> outgoingGroups_{};
    // An incoming bit set holding bits no box stands for is kept as it was
    // loaded until its boxes are changed.
    std::array<std::optional<INumberTicks>, portColumnCount> keptIncoming_{};
    QList<QLabel*> iNumberLabels_; // Label1 to Label8 and Label13
    QLabel* thirdNumberLabel_ = nullptr; // Label13
    QLabel* note_ = nullptr;
    QList<QFrame*> bracketLines_;
    bool fitted_ = false;
};

} // namespace ravonel::screens
