#pragma once
#include "shell/adapter_finder.h"
#include "shell/app_context.h"
#include "shell/defaults_reset.h"
#include "shell/file_editing.h"
#include "shell/shutdown.h"
#include <QWidget>

class QLabel;
class QMenu;
class QMenuBar;
class QPushButton;

namespace ravonel::shell {

class Screen;

// The main menu: a button for each window the window table opens from it
// and "終了", in two columns, the help and initialisation menus. What its
// items and its loading start is done by its collaborators: the start-up
// and the recovery after a lost device (AdapterFinder), the store question
// (Shutdown), "初期値に戻す" (DefaultsReset) and file editing (FileEditing).
// Closing it is the program's only way out.
class MainMenu final : public QWidget {
    Q_OBJECT
public:
    explicit MainMenu(AppContext& context);
    ~MainMenu() override;

    QPushButton* button(const QString& name) const;
    AppContext& context() const { return context_; }

    // The start-up (AdapterFinder::connectToDevice).
    bool connectToDevice() { return finder_.connectToDevice(); }
    // Opens the window of a menu button, or refuses while the adapter's
    // firmware update is unfinished.
    void openWindowOf(const QString& buttonName);
    void showVersion();
    void restoreDefaults() { defaultsReset_.run(); }
    // Edits a settings file's record instead of the adapter (FileEditing::start).
    bool startEditing(const QString& path, const settings::DeviceSettings& record)
    {
        return fileEditing_.start(path, record);
    }
    // The buttons of the windows an unfinished update locks are disabled.
    void lockForUnfinishedUpdate();
    // While a file is edited: whether to save unsaved edits first (FileEditing::leave).
    bool leaveEditedFile() { return fileEditing_.leave(); }
    // The line below the buttons that says which file is edited; empty: hidden.
    void showEditingLine(const QString& text);

Q_SIGNALS:
    // The main menu has been unloaded: the program ends.
    void ended();

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildButtons(QWidget* body);
    void buildMenus(QMenuBar* bar);
    // The settings-file menu's items as the mode allows them.
    void enableFileMenu();

    AppContext& context_;
    QMenu* fileMenu_ = nullptr;
    QLabel* editingLine_ = nullptr;
    int bodyHeight_ = 0; // the body's height without the editing line
    AdapterFinder finder_;
    Shutdown shutdown_;
    FileEditing fileEditing_;
    DefaultsReset defaultsReset_;
};

} // namespace ravonel::shell
