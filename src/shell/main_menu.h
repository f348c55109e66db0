#pragma once
#include "shell/app_context.h"
#include <QMap>
#include <QWidget>

class QMenu;
class QMenuBar;
class QPushButton;

namespace ravonel::shell {

class Screen;

// The main menu: a button for each window the window table opens from it
// and "終了", in two columns, the help and initialisation menus. Its load runs the start-up (connectToDevice); closing it is the
// program's only way out (the question whether to store the settings).
class MainMenu final : public QWidget {
    Q_OBJECT
public:
    explicit MainMenu(AppContext& context);
    ~MainMenu() override;

    QPushButton* button(const QString& name) const;
    AppContext& context() const { return context_; }

    // Finds the adapter and reads its settings, asking for another port
    // when that fails. True when the menu is shown; false when the user gave
    // up, in which case the main menu has been closed and the program ends.
    bool connectToDevice();

    // Opens the window of a menu button, or refuses while the adapter's
    // firmware update is unfinished.
    void openWindowOf(const QString& buttonName);
    void showVersion();
    void restoreDefaults();

    // Leaves the adapter (the question whether to store its settings comes
    // first; false when the user cancelled it) and edits the record of a
    // settings file instead: the pages show and change the record alone,
    // the windows that need an adapter are disabled and the caption names
    // the file. Shows the menu.
    bool startEditing(const QString& path, const settings::DeviceSettings& record);

Q_SIGNALS:
    // The main menu has been unloaded: the program ends.
    void ended();

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // The attempts of the start-up: probe the port, else tell the user and
    // let them choose another one or give up (which closes the main menu).
    // choosePortFirst begins with the choice, for a port that just failed.
    bool findAdapter(bool choosePortFirst);
    // The devices chosen in the port choice are used from now on; each is
    // remembered in the user's settings file once the adapter answered on it.
    void assignDevices(const QMap<int, QString>& changed);
    void rememberChosenDevice();
    // The line to the adapter is gone: every screen closes, the menu hides
    // and the user chooses the port again or ends the program.
    void returnToPortChoice();
    // After a command failed on a vanished device: says so once, then
    // returnToPortChoice.
    void recoverLostDevice();
    void closeScreens();
    void buildButtons(QWidget* body);
    void buildMenus(QMenuBar* bar);
    void lockForUnfinishedUpdate();
    // The settings-file menu's items as the mode allows them.
    void enableFileMenu();
    // The question at the end while a file is edited: false when cancelled
    // or when the file could not be saved.
    bool leaveEditedFile();
    // The question whether to store the settings in the adapter, and the
    // storing: false when cancelled.
    bool askToStore();

    AppContext& context_;
    QMap<int, QString> chosenDevices_; // not yet remembered
    bool recoveryQueued_ = false;
    QMenu* fileMenu_ = nullptr;
};

} // namespace ravonel::shell
