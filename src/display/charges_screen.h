#pragma once
#include "display/charges.h"
#include "display/reading_screen.h"

class QLineEdit;
class QPushButton;

namespace ravonel::display {

// Kakin: the charge of the last call and the accumulated charge of each
// port with the total of the accumulated charges, read from the adapter
// when the screen has opened; "クリア" clears the accumulated charges and
// reads everything again.
class ChargesScreen final : public ReadingScreen {
    Q_OBJECT
public:
    ChargesScreen(shell::ScreenServices services, shell::AdapterCommands commands, const shell::ScreenTraits& traits,
                  QWidget* menu);

private:
    void build();
    void readOnOpen() override;
    // The last charges, then the accumulated charges and the total, each
    // shown once its three queries succeeded. Tells a failure.
    void readAndShow();
    void clearInAdapter() override;
    QLineEdit* lastBox(int port) const;
    QLineEdit* accumulatedBox(int port) const;
    QList<QWidget*> amountBoxes() const;

    PortAmounts lastCharges_;
    PortAmounts accumulatedCharges_;
    // By port digit.
    std::array<QLineEdit*, chargePortCount> lastBoxes_{};
    std::array<QLineEdit*, chargePortCount> accumulatedBoxes_{};
    QLineEdit* totalBox_ = nullptr;
};

} // namespace ravonel::display
