/*
 * Builds a settings page out of a table of bindings and carries its values back to the adapter or
 * to a settings file. The constructor makes the controls, lays them out, loads and gates them, and
 * then records what they show. The table functions read the controls back through choice() and
 * text(), the overrides of ShownValues, and work on copy_, the settings object that the page
 * refers to but does not own. Closing compares the controls with the recorded state, so that
 * record has to be taken after everything that changes a control while the page is being built.
 */
#include "screens/settings_page.h"
#include "screens/codec_controls.h"
#include "widgets/font_fit.h"
#include "widgets/form_builder.h"
#include "widgets/number_list.h"
#include "widgets/plain_controls.h"
#include "widgets/window_scale.h"
#include "shell/language.h"
#include "settings/device_settings.h"
#include "settings/rom_gate.h"
#include "shell/busy_guard.h"
#include "shell/message_boxes.h"
#include "shell/window_entry.h"
#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>

namespace ravonel::screens {

// The initialisers depend on the order in which the header declares the members: design_ must come
// before table_ and the two buttons, which read it, and the buttons before held_, which collects
// them. Reordering the declarations would read members that are not yet set.
SettingsPage::SettingsPage(shell::ScreenServices services, shell::AdapterCommands commands,
                           settings::DeviceSettings& copy, shell::ScreenTraits traits, QWidget* menu, int port,
                           const PageDesign& design)
    : Screen(services, std::move(traits), menu),
      commands_(commands),
      copy_(copy),
      port_(port),
      design_(design),
      table_(design.table(port)),
      applyButton_(widgets::makeButton(QString::fromLatin1(design_.buttons.applyButton), tr("登録"))),
      cancelButton_(widgets::makeButton(QString::fromLatin1(design_.buttons.cancelButton), tr("ｷｬﾝｾﾙ"))),
      held_{applyButton_, cancelButton_}
{
    const DefaultButton defaultButton = design_.buttons.defaultButton;
    if (defaultButton == DefaultButton::Apply)
        setDefaultButton(applyButton_);
    else if (defaultButton == DefaultButton::Cancel)
        setDefaultButton(cancelButton_);
    // With a default button Enter presses the focused one, as in any dialog;
    // without one Enter presses nothing (the kit's buttons are not auto-default).
    if (defaultButton != DefaultButton::None) {
        applyButton_->setAutoDefault(true);
        cancelButton_->setAutoDefault(true);
    }
    connect(applyButton_, &QPushButton::clicked, this, &SettingsPage::applyChanges);
    connect(cancelButton_, &QPushButton::clicked, this, &QWidget::close);

    // The controls must exist before the layout runs, because the layout fetches them by object
    // name.
    for (const Binding& binding : table_)
        makeControls(binding);
    fittedPart_ = design_.layOut(*this);
    // A value that no control can show selects nothing, so that registering
    // sends the adapter's own value back.
    for (const Binding& binding : table_)
        load(binding);
    // Gating follows loading, since a load afterwards would refill what the gate has emptied.
    for (const Binding& binding : table_)
        gate(binding);
    // Needs the finished layout: it searches the body for frames and labels and follows each
    // label's buddy.
    gateHolders();
    // At the default text size a Japanese page keeps the design's size (its
    // fitted part takes a slightly smaller font where it must, as drawn); a
    // grown one, or an English one in the desktop's wider font, grows first.
    if (widgets::windowScale() > 1.0 || shell::interfaceLanguage() == shell::Language::English)
        growBodyToHoldItsLayout();
    fitFont();
    // Taken last, so that values emptied by the gates do not count as changes by the user.
    loadedState_ = shownState();
}

QString SettingsPage::caption(const char* source)
{
    return QCoreApplication::translate("SettingsPage", source);
}

QButtonGroup* SettingsPage::options(const QString& name) const
{
    // Null both for an unknown name and for a control of another kind; the three lookups below
    // behave the same way.
    return qobject_cast<QButtonGroup*>(controls_.value(name));
}

QCheckBox* SettingsPage::checkBox(const QString& name) const
{
    return qobject_cast<QCheckBox*>(controls_.value(name));
}

QLineEdit* SettingsPage::textBox(const QString& name) const
{
    return qobject_cast<QLineEdit*>(controls_.value(name));
}

QComboBox* SettingsPage::list(const QString& name) const
{
    return qobject_cast<QComboBox*>(controls_.value(name));
}

const Binding* SettingsPage::bindingOf(const QString& control) const
{
    // Where several bindings name the same control, the first in table order is returned. The
    // pointer leads into table_ and is valid only as long as the page.
    for (const Binding& b : table_) {
        if (b.controls.contains(control))
            return &b;
    }
    return nullptr;
}

QGroupBox* SettingsPage::frame(const QString& name, const QString& caption, QLayout* layout, QMargins margins)
{
    QGroupBox* made = widgets::makeFrame(name, caption);
    made->setLayout(layout);
    layout->setContentsMargins(margins);
    return made;
}

QGroupBox* SettingsPage::frameFor(const QString& control, QLayout* layout, QMargins margins)
{
    QString caption;
    // The loop does not stop at a match, so the last binding that names both the control and a
    // frame gives the caption. Without one the frame has an empty title.
    for (const Binding& b : table_) {
        if (b.controls.contains(control) && b.frame)
            caption = SettingsPage::caption(b.frame);
    }
    return frame(QStringLiteral("Frame") + control, caption, layout, margins);
}

bool SettingsPage::hasRegister(const settings::SettingKey& key) const
{
    return settings::romAtLeast(copy_, settings::gateOf(key));
}

void SettingsPage::followGate(QWidget* widget, const settings::SettingKey& key)
{
    if (!hasRegister(key))
        widget->setEnabled(false);
}

void SettingsPage::holdWhileWriting(QPushButton* button)
{
    // applyChanges hands this list to its guard when writing starts, so a button has to be added
    // before then, as a layout does while the page is built.
    held_.append(button);
}

void SettingsPage::makeControls(const Binding& b)
{
    const QString first = b.controls.value(0);
    if (first.isEmpty() || controls_.contains(first))
        return; // a step that only sends, or a second register of the same controls
    controlsOf(b.codec).make(b, *this, controls_);
}

void SettingsPage::load(const Binding& b)
{
    if (!b.controls.isEmpty())
        controlsOf(b.codec).load(b, *this, copy_);
}

void SettingsPage::gateHolders()
{
    // Maps each widget to its binding. A button group is not a widget, so its buttons are entered
    // one by one. For a control that serves two registers the later binding replaces the earlier
    // one.
    QHash<QWidget*, const Binding*> bindings;
    for (const Binding& b : table_) {
        for (const QString& name : b.controls) {
            QObject* control = controls_.value(name);
            if (auto* group = qobject_cast<QButtonGroup*>(control)) {
                for (QAbstractButton* button : group->buttons())
                    bindings.insert(button, &b);
            } else if (auto* widget = qobject_cast<QWidget*>(control)) {
                bindings.insert(widget, &b);
            }
        }
    }
    // True when the widgets hold controls and the adapter has none of their registers.
    auto allAbsent = [this, &bindings](const QList<QWidget*>& held) {
        // Stays false for a frame without bound controls, which is therefore left enabled. The
        // search below includes nested frames, so one available register deep inside keeps the
        // outer frame enabled too.
        bool holdsControls = false;
        for (QWidget* widget : held) {
            if (const Binding* b = bindings.value(widget)) {
                if (hasRegister(b->key))
                    return false;
                holdsControls = true;
            }
        }
        return holdsControls;
    };
    for (QGroupBox* frame : body()->findChildren<QGroupBox*>()) {
        if (allAbsent(frame->findChildren<QWidget*>()))
            frame->setEnabled(false);
    }
    for (QLabel* label : body()->findChildren<QLabel*>()) {
        if (label->buddy() && allAbsent({label->buddy()}))
            label->setEnabled(false);
    }
}

void SettingsPage::gate(const Binding& b)
{
    if (!b.controls.value(0).isEmpty())
        controlsOf(b.codec).gate(b, controls_, hasRegister(b.key), copy_.romVersion);
}

// A ticked box gives 1 and a cleared one 0; a partially checked box gives nothing, as does an
// unknown name or a text box.
std::optional<int> SettingsPage::choice(const QString& control) const
{
    QObject* object = controls_.value(control);
    if (auto* group = qobject_cast<QButtonGroup*>(object))
        return widgets::selectedButton(group);
    if (auto* box = qobject_cast<QCheckBox*>(object)) {
        if (box->checkState() == Qt::PartiallyChecked)
            return std::nullopt;
        return box->isChecked() ? 1 : 0;
    }
    if (auto* entries = qobject_cast<QComboBox*>(object))
        return widgets::shownNumber(entries);
    return std::nullopt;
}

QString SettingsPage::text(const QString& control) const
{
    const QLineEdit* box = textBox(control);
    return box ? box->text() : QString();
}

bool SettingsPage::checkEntries()
{
    // The result is a control's name; only a text box receives the focus, while for other kinds
    // the message alone appears.
    const std::optional<QString> faulty = firstFaultyControl(table_, *this, copy_.romVersion);
    if (!faulty)
        return true;
    shell::showInputError(commands_.messages, this);
    if (QLineEdit* box = textBox(*faulty))
        box->setFocus();
    return false;
}

void SettingsPage::applyChanges()
{
    if (!checkEntries())
        return;
    link::AdapterSession& session = commands_.session;
    if (session.editingFile()) {
        // The copy is compared after storing, so registering without a real change does not mark
        // the file as changed. Nothing is sent on this path.
        const settings::DeviceSettings before = copy_;
        storeTable(copy_, table_, *this);
        if (copy_ != before)
            session.markFileChanged();
        // loadedState_ still describes the page as it was built, so an ordinary close would ask
        // about changes that have just been stored.
        closeWithoutQuestion();
        return;
    }
    {
        // The inner block ends the guard before the page closes, but the error message still
        // appears while the buttons are held.
        const shell::BusyGuard busy(services().commBusy, held_);
        if (!writeTable(session.exchange, copy_, table_, *this)) {
            // The failed command's value is stored though the adapter may not hold it.
            session.markSettingsMayDiffer();
            shell::showCommandError(commands_, this);
        }
    }
    closeWithoutQuestion();
}

// Gives one "name=value" string per control, for example "Check1=2" for a ticked box, whose
// Qt::Checked is 2, or "=-1" after the name of a group with no button selected.
QStringList SettingsPage::shownState() const
{
    QStringList state;
    for (auto it = controls_.cbegin(); it != controls_.cend(); ++it) {
        QString shown;
        if (auto* group = qobject_cast<QButtonGroup*>(it.value()))
            shown = QString::number(group->checkedId());
        else if (auto* box = qobject_cast<QCheckBox*>(it.value()))
            shown = QString::number(box->checkState());
        else if (auto* entries = qobject_cast<QComboBox*>(it.value()))
            shown = QString::number(entries->currentIndex());
        else if (auto* textBox = qobject_cast<QLineEdit*>(it.value()))
            shown = textBox->text();
        state << it.key() + u'=' + shown;
    }
    // A QHash has no fixed iteration order, so sorting makes two snapshots comparable.
    state.sort();
    return state;
}

bool SettingsPage::confirmClose()
{
    if (shownState() == loadedState_)
        return true;
    return commands_.messages.show(this, windowTitle(),
                                   tr("変更した設定はまだ登録されていません。\r変更を破棄して閉じますか？"),
                                   shell::MessageStyle::OkCancelExclamation)
        == shell::MessageAnswer::Ok;
}

void SettingsPage::fitFont()
{
    // Where the screen keeps the body from growing to its layout, the
    // page's fitted part, else all of it, takes a smaller font.
    widgets::fitFontToArea(fittedPart_ ? fittedPart_ : body(), body());
}

void SettingsPage::changeEvent(QEvent* event)
{
    Screen::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        fitFont();
}

QWidget* openPage(shell::AppContext& context, const shell::WindowEntry& entry, QWidget* menu)
{
    // The page keeps references to the settings and to the design, so both must outlive it, and
    // entry.page must not be null here.
    return new SettingsPage(context.screenServices(), context.adapterCommands(), context.settings, shell::traitsOf(entry),
                            menu, entry.port, *entry.page);
}

} // namespace ravonel::screens
