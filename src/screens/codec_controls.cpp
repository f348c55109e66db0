#include "screens/codec_controls.h"
#include "screens/settings_page.h"
#include "settings/device_settings.h"
#include "settings/rom_gate.h"
#include "widgets/form_builder.h"
#include "widgets/number_list.h"
#include "widgets/program_text.h"
#include "widgets/row_text_box.h"
#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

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

// A control of a register the adapter lacks: empty and disabled.
void emptyAndDisable(QObject* control)
{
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

void gateEach(const Binding& b, const Controls& controls, bool present, float)
{
    if (present)
        return;
    for (const QString& name : b.controls)
        emptyAndDisable(controls.value(name));
}

// Option groups.

void makeOptions(const Binding& b, SettingsPage& page, Controls& controls)
{
    QStringList captions;
    for (int i = 0; i < int(b.captions.size()); ++i)
        captions << captionOf(b, i);
    const std::vector<int> ids = buttonIds(b);
    const QString name = b.controls.value(0);
    controls.insert(name, widgets::makeOptionGroup(&page, name, QList<int>(ids.begin(), ids.end()), captions, nullptr));
}

void loadOptions(const Binding& b, const SettingsPage& page, const settings::DeviceSettings& s)
{
    widgets::selectButton(page.options(b.controls.value(0)), shownChoice(b, s));
}

// The throughput's $M1 shares the group its $M3 loads.
void loadNothing(const Binding&, const SettingsPage&, const settings::DeviceSettings&)
{
}

// Without the register the group selects nothing; a button for a value this
// ROM does not take is disabled but stays selected when the adapter
// reported that value.
void gateOptions(const Binding& b, const Controls& controls, bool present, float romVersion)
{
    auto* group = qobject_cast<QButtonGroup*>(controls.value(b.controls.value(0)));
    if (!present) {
        widgets::selectButton(group, std::nullopt);
        for (QAbstractButton* button : group->buttons())
            button->setEnabled(false);
        return;
    }
    const settings::ValueLimits limits = settings::limitsOf(std::get<NumberKey>(b.key), romVersion);
    for (QAbstractButton* button : group->buttons()) {
        if (!limits.contains(valueOfButton(b.codec, group->id(button))))
            button->setEnabled(false);
    }
}

// Check boxes.

void makeCheckBoxes(const Binding& b, SettingsPage&, Controls& controls)
{
    for (int i = 0; i < b.controls.size(); ++i) {
        auto* box = new QCheckBox(captionOf(b, i));
        box->setObjectName(b.controls[i]);
        box->setAccessibleName(box->text());
        // A box shown partially ticked takes a plain tick once clicked.
        QObject::connect(box, &QCheckBox::clicked, box, [box] { box->setTristate(false); });
        controls.insert(b.controls[i], box);
    }
}

void loadTick(const Binding& b, const SettingsPage& page, const settings::DeviceSettings& s)
{
    showTick(page.checkBox(b.controls.value(0)), shownChoice(b, s));
}

void loadBits(const Binding& b, const SettingsPage& page, const settings::DeviceSettings& s)
{
    const std::vector<bool> bits = shownBits(b, s.number(std::get<NumberKey>(b.key)));
    for (int i = 0; i < b.controls.size() && i < int(bits.size()); ++i)
        page.checkBox(b.controls[i])->setChecked(bits[size_t(i)]);
}

// A ROM that narrows the mask disables the boxes of the bits it lacks.
void gateBits(const Binding& b, const Controls& controls, bool present, float romVersion)
{
    const int narrowedMax = present ? settings::limitsOf(std::get<NumberKey>(b.key), romVersion).max : 0;
    for (int i = 0; i < b.controls.size(); ++i) {
        if (present && (1 << i) <= narrowedMax)
            continue;
        emptyAndDisable(controls.value(b.controls[i]));
    }
}

// Lists.

void makeNumberList(const Binding& b, SettingsPage&, Controls& controls)
{
    const QString name = b.controls.value(0);
    controls.insert(name, widgets::makeNumberList(name, captionOf(b, 0), settings::valuesOf(std::get<NumberKey>(b.key))));
}

void makePositionList(const Binding& b, SettingsPage&, Controls& controls)
{
    auto* entries = new QComboBox;
    entries->setObjectName(b.controls.value(0));
    entries->setAccessibleName(SettingsPage::caption(b.frame));
    for (int i = 0; i < int(b.captions.size()); ++i)
        entries->addItem(captionOf(b, i), i);
    entries->setCurrentIndex(-1);
    controls.insert(b.controls.value(0), entries);
}

void loadList(const Binding& b, const SettingsPage& page, const settings::DeviceSettings& s)
{
    widgets::showNumber(page.list(b.controls.value(0)), shownChoice(b, s).value_or(-1));
}

// Digit boxes.

void makeDigitBoxes(const Binding& b, SettingsPage&, Controls& controls)
{
    for (int i = 0; i < b.controls.size(); ++i)
        controls.insert(b.controls[i], widgets::makeDigitBox(b.controls[i], captionOf(b, i), digitsOf(b, i)));
}

// The boxes of a row of a long list, named with the row's number.
void makeRowBoxes(const Binding& b, SettingsPage&, Controls& controls)
{
    const int row = std::get<settings::AddressKey>(b.key).row;
    for (int i = 0; i < b.controls.size(); ++i) {
        auto* box = new widgets::RowTextBox(digitsOf(b, i));
        widgets::setUpDigitBox(box, b.controls[i], captionOf(b, i) + u' ' + rowNumber(row), digitsOf(b, i));
        controls.insert(b.controls[i], box);
    }
}

void loadNumberText(const Binding& b, const SettingsPage& page, const settings::DeviceSettings& s)
{
    widgets::setTextFromProgram(page.textBox(b.controls.value(0)), QString::number(s.number(std::get<NumberKey>(b.key))));
}

void loadText(const Binding& b, const SettingsPage& page, const settings::DeviceSettings& s)
{
    widgets::setTextFromProgram(page.textBox(b.controls.value(0)), s.text(std::get<settings::TextKey>(b.key)).trimmed());
}

void loadAddress(const Binding& b, const SettingsPage& page, const settings::DeviceSettings& s)
{
    const settings::AddressPair& pair = s.address(std::get<settings::AddressKey>(b.key));
    widgets::setTextFromProgram(page.textBox(b.controls.value(0)), pair.address);
    widgets::setTextFromProgram(page.textBox(b.controls.value(1)), pair.subaddress);
}

// One row per codec, in the order of the enum: make, load, gate.
constexpr CodecControls rows[] = {
    {Codec::Option, makeOptions, loadOptions, gateOptions},
    {Codec::OptionFromOne, makeOptions, loadOptions, gateOptions},
    {Codec::OptionInverted, makeOptions, loadOptions, gateOptions},
    {Codec::ThroughputBod, makeOptions, loadOptions, gateOptions},
    {Codec::ThroughputBacp, makeOptions, loadNothing, gateOptions},
    {Codec::TickInverted, makeCheckBoxes, loadTick, gateEach},
    {Codec::MaskBits, makeCheckBoxes, loadBits, gateBits},
    {Codec::ListNumber, makeNumberList, loadList, gateEach},
    {Codec::ListPosition, makePositionList, loadList, gateEach},
    {Codec::NumberText, makeDigitBoxes, loadNumberText, gateEach},
    {Codec::Text, makeDigitBoxes, loadText, gateEach},
    {Codec::Address, makeDigitBoxes, loadAddress, gateEach},
    {Codec::DialledAddress, makeDigitBoxes, loadAddress, gateEach},
    {Codec::SpeedDialRow, makeRowBoxes, loadAddress, gateEach},
};
static_assert(oneRowPerCodec(rows), "every codec has its controls, in the order of the enum");

} // namespace

const CodecControls& controlsOf(Codec codec)
{
    return rows[size_t(codec)];
}

} // namespace ravonel::screens
