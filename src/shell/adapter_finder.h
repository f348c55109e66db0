#pragma once
#include <QMap>
#include <QString>

namespace ravonel::shell {

struct AppContext;
class MainMenu;

// Finds the adapter for the main menu: at start-up (the port search with
// the splash and the port choice) and again after the device was lost.
class AdapterFinder {
public:
    AdapterFinder(AppContext& context, MainMenu& menu);
    ~AdapterFinder();
    AdapterFinder(const AdapterFinder&) = delete;
    AdapterFinder& operator=(const AdapterFinder&) = delete;

    // Finds the adapter and reads its settings, asking for another port
    // when that fails. True when the menu is shown; false when the user gave
    // up, in which case the main menu has been closed and the program ends.
    bool connectToDevice();
    // The line to the adapter is gone: every screen closes, the menu hides
    // and the user chooses the port again or ends the program.
    void returnToPortChoice();

private:
    // The attempts: probe the port, else tell the user and let them choose
    // another one or give up (which closes the main menu). choosePortFirst
    // begins with the choice, for a port that just failed.
    bool findAdapter(bool choosePortFirst);
    // The devices chosen in the port choice are used from now on; each is
    // remembered in the user's settings file once the adapter answered on it.
    void assignDevices(const QMap<int, QString>& changed);
    void rememberChosenDevice();
    // After a command failed on a vanished device: says so once, then
    // returnToPortChoice.
    void recoverLostDevice();

    AppContext& context_;
    MainMenu& menu_;
    QMap<int, QString> chosenDevices_; // not yet remembered
    bool recoveryQueued_ = false;
};

} // namespace ravonel::shell
