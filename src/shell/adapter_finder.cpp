#include "shell/adapter_finder.h"
#include "link/port_settings.h"
#include "link/update_record.h"
#include "settings/session.h"
#include "shell/center_on_screen.h"
#include "shell/main_menu.h"
#include "shell/screen.h"
#include "shell/port_choice_window.h"
#include "shell/splash_window.h"
#include "shell/window_entry.h"

namespace ravonel::shell {

AdapterFinder::AdapterFinder(AppContext& context, MainMenu& menu) : context_(context), menu_(menu)
{
    // Queued: the screen whose command failed finishes (and lets go of
    // commBusy) before the screens close.
    context_.deviceLost = [this] {
        if (recoveryQueued_)
            return;
        recoveryQueued_ = true;
        QMetaObject::invokeMethod(&menu_, [this] { recoverLostDevice(); }, Qt::QueuedConnection);
    };
}

AdapterFinder::~AdapterFinder()
{
    context_.deviceLost = nullptr;
}

bool AdapterFinder::connectToDevice()
{
    AppContext& c = context_;
    c.commBusy = false;
    centerOnScreen(&menu_);
    c.loadPortChoice();
    return findAdapter(false);
}

bool AdapterFinder::findAdapter(bool choosePortFirst)
{
    AppContext& c = context_;
    const std::unique_ptr<SplashWindow> splash = buildWindowAs<SplashWindow>(c, QStringLiteral("KIDOU"), nullptr);
    for (bool choose = choosePortFirst;; choose = true) {
        if (choose) {
            const std::unique_ptr<PortChoiceWindow> choice =
                buildWindowAs<PortChoiceWindow>(c, QStringLiteral("ComSel"), nullptr);
            const int chosen = choice ? choice->ask() : 0;
            if (chosen == 0) {
                c.lost();
                splash->hide();
                menu_.close();
                return false;
            }
            c.choosePort(chosen);
            assignDevices(choice->changedDevices());
        }
        splash->show();
        const settings::SessionOutcome outcome = settings::startSession(c, c.settings);
        if (outcome == settings::SessionOutcome::NoAnswer) {
            // The splash stays; the port that never answered is not remembered.
            showPortOpenError(c.messages, splash.get(), c.port(), portProblemOf(c.serial, true));
            continue;
        }
        c.connection.savePortChoice();
        if (outcome == settings::SessionOutcome::UpdateUnfinished) {
            rememberChosenDevice();
            menu_.lockForUnfinishedUpdate();
            splash->hide();
            showUpdateIncomplete(c.messages, &menu_);
            menu_.show();
            bringToForeground(&menu_);
            return true;
        }
        if (outcome == settings::SessionOutcome::Ready) {
            rememberChosenDevice();
            splash->hide();
            menu_.show();
            bringToForeground(&menu_);
            return true;
        }
        // A firmware update in another process owns the port: say so rather
        // than that it cannot be opened.
        const std::optional<link::RunningUpdate> running = c.serial.lastOpenError() == link::PortError::UpdateRunning
            ? link::runningUpdateOn(c.serial.lastPath())
            : std::nullopt;
        if (running)
            showUpdateRunning(c.messages, splash.get(), c.port(), running->pid, running->note);
        else
            showPortOpenError(c.messages, splash.get(), c.port(), portProblemOf(c.serial, false));
        c.serial.closePort();
        splash->hide();
    }
}

void AdapterFinder::assignDevices(const QMap<int, QString>& changed)
{
    link::PortMap& map = context_.serial.portMap();
    for (auto it = changed.cbegin(); it != changed.cend(); ++it) {
        map.setPath(it.key(), it.value());
        chosenDevices_.insert(it.key(), map.pathFor(it.key()));
    }
}

void AdapterFinder::rememberChosenDevice()
{
    const int port = context_.port();
    const QString path = chosenDevices_.take(port);
    if (!path.isEmpty() && !link::rememberPort(port, path))
        qWarning("ravonel-setup: the device of COM%d could not be remembered in %s", port,
                 qPrintable(link::userSettingsFilePath()));
}

void AdapterFinder::returnToPortChoice()
{
    AppContext& c = context_;
    closeAllScreens();
    c.lost();
    menu_.hide();
    findAdapter(true);
}

void AdapterFinder::recoverLostDevice()
{
    recoveryQueued_ = false;
    AppContext& c = context_;
    if (c.serial.isOpen() || c.deviceState() == link::NoAdapter)
        return;
    closeAllScreens();
    showPortOpenError(c.messages, &menu_, c.port(), portProblemOf(c.serial, false));
    returnToPortChoice();
}

} // namespace ravonel::shell
