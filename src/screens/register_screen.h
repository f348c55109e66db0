#pragma once
#include "shell/screen.h"
#include "screens/widget_names.h"
#include <QList>

class QPushButton;

namespace ravonel::link {
class AtExchange;
}
namespace ravonel::settings {
class DeviceSettings;
}

namespace ravonel::screens {

// The button that Enter presses on a settings screen.
enum class DefaultButton { Register, Cancel, None };

// The object names of a settings screen's two buttons, which differ from
// screen to screen, and its default button.
struct RegisterButtonNames {
    const char* registerButton; // "登録"
    const char* cancelButton;   // "ｷｬﾝｾﾙ"
    DefaultButton defaultButton;
};

// What every settings screen shares: the register button "登録" and the
// cancel button "ｷｬﾝｾﾙ", and the register sequence: check the entries, hold
// the screen busy (commBusy set, the buttons disabled), run the screen's
// register procedure, tell "ATｺﾏﾝﾄﾞｴﾗｰ" once when it failed, and close the
// screen whether it succeeded or not. A screen adds its layout, its loading
// and its procedure.
class RegisterScreen : public shell::Screen {
    Q_OBJECT
public:
    QPushButton* registerButton() const { return registerButton_; }
    QPushButton* cancelButton() const { return cancelButton_; }

protected:
    RegisterScreen(shell::AppContext& context, shell::ScreenTraits traits, QWidget* menu,
                   const RegisterButtonNames& buttons);

    // Checks the entries before anything is sent. A screen that finds a
    // fault tells the user, puts the focus on it and returns false: nothing
    // is sent and the screen stays open.
    virtual bool checkEntries() { return true; }
    // The screen's register procedure: stores and sends its registers, true
    // when every command succeeded.
    virtual bool writeSettings(link::AtExchange& exchange, settings::DeviceSettings& settings) = 0;
    // Another button that stays disabled while the registers are written.
    void holdWhileWriting(QPushButton* button);

private:
    void registerSettings();

    QPushButton* registerButton_;
    QPushButton* cancelButton_;
    QList<QPushButton*> held_;
};

} // namespace ravonel::screens
