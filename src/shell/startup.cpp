// The start-up sequence that loading the main menu runs.
#include "settings/session.h"
#include "shell/center_on_screen.h"
#include "shell/main_window.h"
#include "shell/small_windows.h"

namespace ravonel::shell {

// Clears the busy flag, loads the port choice and tries that port without asking first. False
// means that the user cancelled and the main window was closed.
bool Main::ConnectToDevice()
{
    AppContext& c = context_;
    c.commBusy = false;
    CenterOnScreen(this);
    c.connection.LoadPortChoice();
    return findAdapter(false);
}

// Repeats port choice and session start until a session is ready, an update is found unfinished,
// or the user cancels. The splash lives for the whole search and serves as the parent of the error
// messages.
bool Main::findAdapter(bool choosePortFirst)
{
    AppContext& c = context_;
    KIDOU splash;
    // Only the first pass can skip the choice; after any failed attempt the user is asked for a
    // port.
    for (bool choose = choosePortFirst;; choose = true) {
        if (choose) {
            ComSel choice(c.connection.comPortNumber, &c.help);
            c.connection.comPortNumber = choice.ask();
            // 0 is the answer of the cancel button. The state is set to NoAdapter before the main
            // window closes.
            if (c.connection.comPortNumber == 0) {
                c.deviceState() = link::NoAdapter;
                splash.hide();
                close();
                return false;
            }
        }
        splash.show();
        const settings::SessionOutcome outcome = settings::StartSession(c.connection, c.settings);
        if (outcome == settings::SessionOutcome::NoAnswer) {
            // The splash stays; the port that never answered is not remembered.
            ShowPortOpenError(c.messages, &splash, c.connection.comPortNumber);
            continue;
        }
        // Reached whenever the port answered, even if the session did not become ready.
        c.connection.SavePortChoice();
        if (outcome == settings::SessionOutcome::UpdateUnfinished) {
            // The main window is locked before it is shown, so its buttons are never offered
            // unlocked.
            lockForUnfinishedUpdate();
            splash.hide();
            ShowUpdateIncomplete(c.messages, this);
            show();
            BringToForeground(this);
            return true;
        }
        if (outcome == settings::SessionOutcome::Ready) {
            splash.hide();
            show();
            BringToForeground(this);
            return true;
        }
        ShowPortOpenError(c.messages, &splash, c.connection.comPortNumber);
        // Releases the port before the next pass may open another.
        c.serial.ClosePort();
        splash.hide();
    }
}

} // namespace ravonel::shell
