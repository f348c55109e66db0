#pragma once
#include "shell/help_topic.h"
#include "shell/screen_services.h"
#include <QDialog>
#include <QPointer>

class QMenuBar;
class QKeyEvent;
class QPushButton;

namespace ravonel::shell {

// What a screen is given of the rules that all screens share (the window
// registry's entry, shell/window_entry.h).
struct ScreenTraits {
    QString name;         // the object name, "Ana_A"
    QString caption;      // the window caption, translated
    QString helpMenuName; // the help menu item, "HELP_ANA_A"
    HelpTopic helpTopic = HelpTopic::None;
    bool refuseCloseWhileBusy = true;
};

// A fixed-size window that takes the place of its menu (the main menu or the
// data display menu): below its menu bar, a body of 563 x 352 pixels (grown
// with the desktop's text, widgets/window_scale.h) holds its controls, drawn
// in the window's own font. It hides the menu whenever
// it is activated, and when it closes it puts the menu where it stands and
// shows it. While commBusy is set, a screen that says so refuses to close. Closing
// deletes the screen, so the next opening starts afresh from DeviceSettings.
class Screen : public QDialog {
    Q_OBJECT
public:
    // The body's size, 8445 x 5280 twips, at the desktop's default text size.
    static constexpr int widthPixels = 563;
    static constexpr int heightPixels = 352;

    Screen(ScreenServices services, ScreenTraits declared, QWidget* menu);

    // Opening from the menu: the menu's top and left, shown not modal.
    void openFromMenu();
    // Closes without asking what confirmClose asks (the line to the adapter
    // is gone, or the screen's work is done).
    void closeWithoutQuestion();

    const ScreenServices& services() const { return services_; }
    QWidget* menu() const { return menu_; }
    const ScreenTraits& traits() const { return traits_; }
    // The area below the menu bar where the screen puts its controls.
    QWidget* body() const { return body_; }
    // The body grows where its layout needs more room than it has (English
    // captions in the desktop's wider font), as far as the screen holds it.
    void growBodyToHoldItsLayout();

protected:
    // The button that Enter presses unless the focus is on another button.
    void setDefaultButton(QPushButton* button);
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override; // Escape behaves like the close box
    // Enter in an entry box or list moves on to the next control, as in a
    // form, instead of pressing the default button.
    void keyPressEvent(QKeyEvent* event) override;
    // Asked before the screen closes by the user's wish (close box, Escape,
    // its close button); false keeps it open.
    virtual bool confirmClose() { return true; }
    // Runs after the menu has been placed and shown again.
    virtual void afterClose() {}

private:
    void hideMenu();

    ScreenServices services_;
    ScreenTraits traits_;
    QPointer<QWidget> menu_;
    QMenuBar* menuBar_;
    QWidget* body_;
    bool closingWithoutQuestion_ = false;
};

// Gives a window the rules of the main menu and the screens: its own font,
// the menu bar on top of a body of Screen::widthPixels x heightPixels, and
// a fixed size that holds both. Returns the body.
QWidget* fixedBodyBelow(QMenuBar* bar, QWidget* window);

// Closes every screen that is shown. A screen that closes shows its menu,
// which may be a screen itself (the data display menu).
void closeAllScreens();

} // namespace ravonel::shell
