#pragma once
#include "screens/register_screen.h"
#include "screens/speed_dial_write.h"
#include <QList>

class QLineEdit;

namespace ravonel::screens {

// The speed dial list of one analogue telephone port: Tan_A for TEL1
// (port 1), Tan_B for TEL2 (port 2). Twenty rows of address and subaddress,
// filled from DeviceSettings when the screen is built; "全クリア" empties
// the boxes, "登録" checks the rows, writes all twenty and closes the screen.
class SpeedDialScreen final : public RegisterScreen, private SpeedDialControls {
    Q_OBJECT
public:
    SpeedDialScreen(shell::AppContext& context, const shell::ScreenTraits& traits, int port, QWidget* menu);

    int port() const { return port_; }
    QLineEdit* addressBox(int row) const { return addressBoxes_.value(row); }
    QLineEdit* subaddressBox(int row) const { return subaddressBoxes_.value(row); }

protected:
    void changeEvent(QEvent* event) override;

private:
    void build();
    void load();
    void clearAll();
    bool checkEntries() override;
    bool writeSettings(link::AtExchange& exchange, settings::DeviceSettings& settings) override;

    QString address(int row) const override;
    QString subaddress(int row) const override;

    int port_;
    QWidget* rows_ = nullptr;
    QList<QLineEdit*> addressBoxes_;
    QList<QLineEdit*> subaddressBoxes_;
};

} // namespace ravonel::screens
