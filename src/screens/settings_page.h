#pragma once
#include "screens/page_table.h"
#include "shell/adapter_commands.h"
#include "shell/screen.h"
#include <QHash>
#include <QList>
#include <QMargins>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLayout;
class QLineEdit;
class QPushButton;

namespace ravonel::shell {
struct AppContext;
struct WindowEntry;
}

namespace ravonel::screens {

// The button that Enter presses on a settings page.
enum class DefaultButton { Apply, Cancel, None };

// The object names of a page's two buttons, which differ from page to page,
// and its default button.
struct ApplyButtonNames {
    const char* applyButton; // "登録"
    const char* cancelButton;   // "ｷｬﾝｾﾙ"
    DefaultButton defaultButton;
};

class SettingsPage;

// Everything that makes one settings page, held by its row of the window
// registry: its table (for the TEL port the row names), its buttons and its
// layout. The layout places the controls the page made from the table; it
// returns the part whose font shrinks when the window cannot hold it at the
// desktop's font size, or nullptr for the whole body (the body grows first,
// as far as the screen lets it).
struct PageDesign {
    PageTable (*table)(int port);
    ApplyButtonNames buttons;
    QWidget* (*layOut)(SettingsPage& page);
};

// A settings page: it makes a control for each binding of its table, loads
// them from DeviceSettings, disables (and empties) what the adapter's ROM
// lacks, and on "登録" checks the entries, holds the page busy (commBusy set,
// the buttons disabled), writes the table's registers, tells "ATｺﾏﾝﾄﾞｴﾗｰ"
// once when a command failed and closes, whether it succeeded or not. It takes
// the adapter's commands and the copy of the settings, not the whole context.
class SettingsPage final : public shell::Screen, private ShownValues {
    Q_OBJECT
public:
    SettingsPage(shell::ScreenServices services, shell::AdapterCommands commands, settings::DeviceSettings& copy,
                 shell::ScreenTraits traits, QWidget* menu, int port, const PageDesign& design);

    // The port the page shows (TEL1 or TEL2 pages), 0 for the others.
    int port() const { return port_; }
    QPushButton* applyButton() const { return applyButton_; }
    QPushButton* cancelButton() const { return cancelButton_; }

    // The controls the page made from its table, by object name.
    QButtonGroup* options(const QString& name) const;
    QCheckBox* checkBox(const QString& name) const;
    QLineEdit* textBox(const QString& name) const;
    QComboBox* list(const QString& name) const;

    // The binding of the table that makes the control; null when none does.
    const Binding* bindingOf(const QString& control) const;

    // A design text in the reader's language.
    static QString caption(const char* source);
    // A frame holding the layout, with its caption as title and accessible name.
    QGroupBox* frame(const QString& name, const QString& caption, QLayout* layout, QMargins margins);
    // The frame "Frame" + control that the table names for the control.
    QGroupBox* frameFor(const QString& control, QLayout* layout, QMargins margins);
    // A widget that holds no control (a note) and is disabled when the
    // adapter lacks the register it speaks of. Frames and labels need not:
    // a frame is disabled when the adapter has none of the registers of the
    // controls it holds, a label when it lacks its buddy's.
    void followGate(QWidget* widget, const settings::SettingKey& key);
    bool hasRegister(const settings::SettingKey& key) const;
    // Another button that stays disabled while the registers are written.
    void holdWhileWriting(QPushButton* button);

protected:
    void changeEvent(QEvent* event) override;
    // Controls that differ from what the page loaded: asks once whether to
    // discard the changes.
    bool confirmClose() override;

private:
    void makeControls(const Binding& binding);
    void load(const Binding& binding);
    void gate(const Binding& binding);
    void gateHolders();
    bool checkEntries();
    void applyChanges();
    void fitFont();
    // What every control shows, to tell whether the user changed any.
    QStringList shownState() const;

    std::optional<int> choice(const QString& control) const override;
    QString text(const QString& control) const override;

    shell::AdapterCommands commands_;
    settings::DeviceSettings& copy_;
    int port_;
    const PageDesign& design_;
    PageTable table_;
    QHash<QString, QObject*> controls_;
    QPushButton* applyButton_;
    QPushButton* cancelButton_;
    QList<QPushButton*> held_;
    QWidget* fittedPart_ = nullptr;
    QStringList loadedState_;
};

// The factory of every settings page's row: the page of the row's design and port.
QWidget* openPage(shell::AppContext& context, const shell::WindowEntry& entry, QWidget* menu);

} // namespace ravonel::screens
