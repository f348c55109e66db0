#include "screens/settings_page.h"
#include "widgets/font_fit.h"
#include "widgets/form_builder.h"
#include "widgets/number_list.h"
#include "widgets/plain_controls.h"
#include "widgets/program_text.h"
#include "widgets/row_text_box.h"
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

using settings::NumberKey;

namespace {

QString captionOf(const Binding& b, int control)
{
    const char* caption = control < int(b.captions.size()) ? b.captions[size_t(control)] : b.frame;
    return caption ? SettingsPage::caption(caption) : QString();
}

// A box showing the value, or partially ticked, until clicked, for a value it cannot show.
void showTick(QCheckBox* box, std::optional<int> ticked)
{
    box->setTristate(!ticked);
    box->setCheckState(!ticked ? Qt::PartiallyChecked : *ticked ? Qt::Checked : Qt::Unchecked);
}

} // namespace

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

    for (const Binding& binding : table_)
        makeControls(binding);
    fittedPart_ = design_.layOut(*this);
    // A value that no control can show selects nothing, so that registering
    // sends the adapter's own value back.
    for (const Binding& binding : table_)
        load(binding);
    for (const Binding& binding : table_)
        gate(binding);
    gateHolders();
    // At the default text size a Japanese page keeps the design's size (its
    // fitted part takes a slightly smaller font where it must, as drawn); a
    // grown one, or an English one in the desktop's wider font, grows first.
    if (widgets::windowScale() > 1.0 || shell::interfaceLanguage() == shell::Language::English)
        growBodyToHoldItsLayout();
    fitFont();
    loadedState_ = shownState();
}

QString SettingsPage::caption(const char* source)
{
    return QCoreApplication::translate("SettingsPage", source);
}

QButtonGroup* SettingsPage::options(const QString& name) const
{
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
    held_.append(button);
}

void SettingsPage::makeControls(const Binding& b)
{
    const QString first = b.controls.value(0);
    if (first.isEmpty() || controls_.contains(first))
        return; // a step that only sends, or a second register of the same controls
    switch (b.codec) {
    case Codec::Option:
    case Codec::OptionFromOne:
    case Codec::OptionInverted:
    case Codec::ThroughputBod:
    case Codec::ThroughputBacp: {
        QStringList captions;
        for (int i = 0; i < int(b.captions.size()); ++i)
            captions << captionOf(b, i);
        const std::vector<int> ids = buttonIds(b);
        controls_.insert(first, widgets::makeOptionGroup(this, first, QList<int>(ids.begin(), ids.end()), captions, nullptr));
        return;
    }
    case Codec::TickInverted:
    case Codec::MaskBits:
        for (int i = 0; i < b.controls.size(); ++i) {
            auto* box = new QCheckBox(captionOf(b, i));
            box->setObjectName(b.controls[i]);
            box->setAccessibleName(box->text());
            // A box shown partially ticked takes a plain tick once clicked.
            connect(box, &QCheckBox::clicked, box, [box] { box->setTristate(false); });
            controls_.insert(b.controls[i], box);
        }
        return;
    case Codec::ListNumber:
        controls_.insert(first, widgets::makeNumberList(first, captionOf(b, 0), settings::valuesOf(std::get<NumberKey>(b.key))));
        return;
    case Codec::ListPosition: {
        auto* entries = new QComboBox;
        entries->setObjectName(first);
        entries->setAccessibleName(caption(b.frame));
        for (int i = 0; i < int(b.captions.size()); ++i)
            entries->addItem(captionOf(b, i), i);
        entries->setCurrentIndex(-1);
        controls_.insert(first, entries);
        return;
    }
    case Codec::SpeedDialRow: {
        const int row = std::get<settings::AddressKey>(b.key).row;
        for (int i = 0; i < b.controls.size(); ++i) {
            auto* box = new widgets::RowTextBox(digitsOf(b, i));
            widgets::setUpDigitBox(box, b.controls[i], captionOf(b, i) + u' ' + rowNumber(row),
                          digitsOf(b, i));
            controls_.insert(b.controls[i], box);
        }
        return;
    }
    case Codec::NumberText:
    case Codec::Text:
    case Codec::Address:
    case Codec::DialledAddress:
        for (int i = 0; i < b.controls.size(); ++i)
            controls_.insert(b.controls[i], widgets::makeDigitBox(b.controls[i], captionOf(b, i), digitsOf(b, i)));
        return;
    }
}

void SettingsPage::load(const Binding& b)
{
    if (b.controls.isEmpty() || b.codec == Codec::ThroughputBacp)
        return;
    const settings::DeviceSettings& s = copy_;
    const QString first = b.controls.value(0);
    switch (b.codec) {
    case Codec::TickInverted:
        showTick(checkBox(first), shownChoice(b, s));
        return;
    case Codec::MaskBits: {
        const std::vector<bool> bits = shownBits(b, s.number(std::get<NumberKey>(b.key)));
        for (int i = 0; i < b.controls.size() && i < int(bits.size()); ++i)
            checkBox(b.controls[i])->setChecked(bits[size_t(i)]);
        return;
    }
    case Codec::ListNumber:
    case Codec::ListPosition:
        widgets::showNumber(list(first), shownChoice(b, s).value_or(-1));
        return;
    case Codec::NumberText:
        widgets::setTextFromProgram(textBox(first), QString::number(s.number(std::get<NumberKey>(b.key))));
        return;
    case Codec::Text:
        widgets::setTextFromProgram(textBox(first), s.text(std::get<settings::TextKey>(b.key)).trimmed());
        return;
    case Codec::Address:
    case Codec::DialledAddress:
    case Codec::SpeedDialRow: {
        const settings::AddressPair& pair = s.address(std::get<settings::AddressKey>(b.key));
        widgets::setTextFromProgram(textBox(first), pair.address);
        widgets::setTextFromProgram(textBox(b.controls.value(1)), pair.subaddress);
        return;
    }
    default:
        widgets::selectButton(options(first), shownChoice(b, s));
        return;
    }
}

void SettingsPage::gateHolders()
{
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
    const QString first = b.controls.value(0);
    if (first.isEmpty())
        return;
    const bool present = hasRegister(b.key);
    if (QButtonGroup* group = options(first)) {
        // Without the register the group selects nothing; a button for a
        // value this ROM does not take is disabled but stays selected when
        // the adapter reported that value.
        if (!present) {
            widgets::selectButton(group, std::nullopt);
            for (QAbstractButton* button : group->buttons())
                button->setEnabled(false);
            return;
        }
        const settings::ValueLimits limits =
            settings::limitsOf(std::get<NumberKey>(b.key), copy_.romVersion);
        for (QAbstractButton* button : group->buttons()) {
            if (!limits.contains(valueOfButton(b.codec, group->id(button))))
                button->setEnabled(false);
        }
        return;
    }
    const int narrowedMax =
        present && b.codec == Codec::MaskBits ? settings::limitsOf(std::get<NumberKey>(b.key), copy_.romVersion).max : 0;
    for (int i = 0; i < b.controls.size(); ++i) {
        QObject* control = controls_.value(b.controls[i]);
        if (b.codec == Codec::MaskBits && present && (1 << i) <= narrowedMax)
            continue;
        if (present && b.codec != Codec::MaskBits)
            continue;
        if (auto* box = qobject_cast<QCheckBox*>(control)) {
            box->setTristate(false);
            box->setChecked(false);
        } else if (auto* entries = qobject_cast<QComboBox*>(control)) {
            entries->setCurrentIndex(-1);
        } else if (auto* textBox = qobject_cast<QLineEdit*>(control)) {
            widgets::setTextFromProgram(textBox, QString());
        }
        if (auto* widget = qobject_cast<QWidget*>(control))
            widget->setEnabled(false);
    }
}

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
        const settings::DeviceSettings before = copy_;
        storeTable(copy_, table_, *this);
        if (copy_ != before)
            session.markFileChanged();
        closeWithoutQuestion();
        return;
    }
    {
        const shell::BusyGuard busy(services().commBusy, held_);
        if (!writeTable(session.exchange, copy_, table_, *this)) {
            // The failed command's value is stored though the adapter may not hold it.
            session.markSettingsMayDiffer();
            shell::showCommandError(commands_, this);
        }
    }
    closeWithoutQuestion();
}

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
    return new SettingsPage(context.screenServices(), context.adapterCommands(), context.settings, shell::traitsOf(entry),
                            menu, entry.port, *entry.page);
}

} // namespace ravonel::screens
