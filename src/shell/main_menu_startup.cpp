// The start-up sequence that loading the main menu runs.
#include "link/port_settings.h"
#include "link/update_record.h"
#include "settings/session.h"
#include "shell/center_on_screen.h"
#include "shell/main_menu.h"
#include "shell/screen.h"
#include "shell/port_choice_window.h"
#include "shell/splash_window.h"
#include "shell/window_entry.h"
#include <QApplication>

namespace ravonel::shell {

// Clears the busy flag and loads the port choice first, because the first round of findAdapter
// tries comPortNumber without asking for a port.
bool MainMenu::connectToDevice()
{
    AppContext& c = context_;
    c.commBusy = false;
    centerOnScreen(this);
    c.connection.loadPortChoice();
    return findAdapter(false);
}

// Tries ports until a session starts or the user gives up. With choosePortFirst false the first
// round uses the port already set; the loop sets choose to true after each failed round, so every
// further round begins with the port choice. Returns true with the menu shown, also for an adapter
// whose update is unfinished, and false once the menu has been asked to close.
bool MainMenu::findAdapter(bool choosePortFirst)
{
    AppContext& c = context_;
    const std::unique_ptr<SplashWindow> splash = buildWindowAs<SplashWindow>(c, QStringLiteral("KIDOU"), nullptr);
    for (bool choose = choosePortFirst;; choose = true) {
        if (choose) {
            const std::unique_ptr<PortChoiceWindow> choice =
                buildWindowAs<PortChoiceWindow>(c, QStringLiteral("ComSel"), nullptr);
            c.connection.comPortNumber = choice ? choice->ask() : 0;
            // A window that could not be built counts as "ｷｬﾝｾﾙ": both give port 0. NoAdapter is
            // set before close(), so whatever runs on closing already sees that state.
            if (c.connection.comPortNumber == 0) {
                c.deviceState() = link::NoAdapter;
                splash->hide();
                close();
                return false;
            }
            assignDevices(choice->changedDevices());
        }
        splash->show();
        const settings::SessionOutcome outcome = settings::startSession(c.connection, c.settings);
        if (outcome == settings::SessionOutcome::NoAnswer) {
            // The splash stays; the port that never answered is not remembered.
            showPortOpenError(c.messages, splash.get(), c.connection.comPortNumber, portProblemOf(c.serial, true));
            continue;
        }
        // Reached for each outcome but NoAnswer, so a port that could not be opened is stored as
        // the choice too.
        c.connection.savePortChoice();
        if (outcome == settings::SessionOutcome::UpdateUnfinished) {
            rememberChosenDevice();
            lockForUnfinishedUpdate();
            splash->hide();
            showUpdateIncomplete(c.messages, this);
            show();
            bringToForeground(this);
            return true;
        }
        if (outcome == settings::SessionOutcome::Ready) {
            rememberChosenDevice();
            splash->hide();
            show();
            bringToForeground(this);
            return true;
        }
        // A firmware update in another process owns the port: say so rather
        // than that it cannot be opened.
        const std::optional<link::RunningUpdate> running = c.serial.lastOpenError() == link::PortError::UpdateRunning
            ? link::runningUpdateOn(c.serial.lastPath())
            : std::nullopt;
        // The boxes are filled from what the serial link noted of the failed attempt, so they come
        // before closePort().
        if (running)
            showUpdateRunning(c.messages, splash.get(), c.connection.comPortNumber, running->pid);
        else
            showPortOpenError(c.messages, splash.get(), c.connection.comPortNumber, portProblemOf(c.serial, false));
        c.serial.closePort();
        splash->hide();
    }
}

// Keeps the path the map gives back after setPath, not the one typed, so that the path stored
// later is the one the map uses.
void MainMenu::assignDevices(const QMap<int, QString>& changed)
{
    link::PortMap& map = context_.serial.portMap();
    for (auto it = changed.cbegin(); it != changed.cend(); ++it) {
        map.setPath(it.key(), it.value());
        chosenDevices_.insert(it.key(), map.pathFor(it.key()));
    }
}

// Runs once a session has started. take() removes the entry, so a path is written once; a port
// without a new device gives an empty path and nothing is written. A failed write is just a
// warning, and the session goes on.
void MainMenu::rememberChosenDevice()
{
    const int port = context_.connection.comPortNumber;
    const QString path = chosenDevices_.take(port);
    if (!path.isEmpty() && !link::rememberPort(port, path))
        qWarning("ravonel-setup: the device of COM%d could not be remembered in %s", port,
                 qPrintable(link::userSettingsFilePath()));
}

void MainMenu::closeScreens()
{
    // A screen that closes shows its menu, which may be a screen itself
    // (the data display menu): a few rounds close them all.
    for (int round = 0; round < 4; ++round) {
        bool closedOne = false;
        const QWidgetList windows = QApplication::topLevelWidgets();
        for (QWidget* window : windows) {
            if (auto* screen = qobject_cast<Screen*>(window); screen && screen->isVisible()) {
                screen->close();
                closedOne = true;
            }
        }
        if (!closedOne)
            return;
    }
}

// findAdapter's result is not needed here: on "ｷｬﾝｾﾙ" it has already set NoAdapter and closed the
// menu.
void MainMenu::returnToPortChoice()
{
    AppContext& c = context_;
    closeScreens();
    c.serial.closePort();
    hide();
    c.deviceState() = link::AdapterNormal;
    findAdapter(true);
}

// Does nothing when the port is open again or the user has given up the adapter. The flag is
// cleared before that test, so an early return does not leave it set.
void MainMenu::recoverLostDevice()
{
    recoveryQueued_ = false;
    AppContext& c = context_;
    if (c.serial.isOpen() || c.deviceState() == link::NoAdapter)
        return;
    closeScreens();
    showPortOpenError(c.messages, this, c.connection.comPortNumber, portProblemOf(c.serial, false));
    returnToPortChoice();
}

} // namespace ravonel::shell
