/*
 * Builds the data port form, fills it from the stored device settings and offers its entries to
 * the code that writes the registers. The constructor creates the widgets first and then loads
 * values into them; on a ROM before 1.10 the loading ends early and the bandwidth controls are
 * switched off instead. When the user registers, the supervision time is checked, and the write
 * function then reads the form through the small getters at the end, so it needs no knowledge of
 * the widgets. The table of list designs drives both building and loading.
 */
#include "screens/data_port_screen.h"
#include "screens/form_builder.h"
#include "screens/number_list.h"
#include "screens/program_text.h"
#include "settings/device_settings.h"
#include "settings/rom_gate.h"
#include "shell/message_boxes.h"
#include <QAbstractButton>
#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace ravonel::screens {

using settings::AddressKey;
using settings::AddressReg;
using settings::NumberKey;
using settings::NumberReg;

namespace {


// The lists as designed, in the order of DataPortList: object name, frame
// caption, unit and entries.
struct ListDesign {
    // Serves as the index into lists_ and selects the register the list shows, so the rest of a
    // row must belong to this enumerator.
    DataPortList list;
    const char* name;
    const char* caption;
    const char* unit;
    QList<int> numbers;
};
const ListDesign listDesigns[] = {
    {DataPortList::LinkAddTime, "Combo1", "リンク追加算出時間", "秒", {10, 20, 30, 40, 50, 60}},
    {DataPortList::LinkAddThreshold, "Combo2", "リンク追加しきい値", "％", {60, 70, 80, 90}},
    {DataPortList::LinkRemoveTime, "Combo3", "リンク削除算出時間", "秒", {10, 20, 30, 40, 50, 60}},
    {DataPortList::LinkRemoveThreshold, "Combo4", "リンク削除しきい値", "％", {10, 20, 30, 40}},
};

// The captions hold Japanese text, which a Latin-1 conversion would garble; the plain ASCII object
// names pass through unchanged.
QString text(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

// A frame whose controls stand in a layout of the given kind, with small margins.
template <typename Layout>
QGroupBox* frameWith(const QString& objectName, const QString& caption, Layout*& layout)
{
    // Constructing the layout on the frame installs it there and gives the frame ownership. The
    // caller's pointer is set through the reference, and its type picks the kind of layout.
    QGroupBox* frame = makeFrame(objectName, caption);
    layout = new Layout(frame);
    layout->setContentsMargins(6, 0, 6, 4);
    layout->setSpacing(2);
    return frame;
}

} // namespace

// build() has to come before load(), which uses the widget pointers without checking them for
// null.
DataPortScreen::DataPortScreen(shell::AppContext& context, const shell::ScreenTraits& traits, QWidget* menu)
    : RegisterScreen(context, traits, menu, {"Command1", "Command2", DefaultButton::None})
{
    build();
    load();
}

// The throughput case leaves the switch and shares the final return, so a value outside the enum
// also yields a group instead of running off the end. The pointers are null until build() has made
// the groups.
QButtonGroup* DataPortScreen::group(DataPortGroup g) const
{
    switch (g) {
    case DataPortGroup::ErSignal: return erSignal_;
    case DataPortGroup::ResourceBod: return resourceBod_;
    case DataPortGroup::ThroughputBod: break;
    }
    return throughputBod_;
}

void DataPortScreen::build()
{
    // The supervision time: the box with its unit, the note below.
    QGridLayout* supervisionGrid = nullptr;
    QGroupBox* supervision = frameWith(QStringLiteral("FrameText3"), QStringLiteral("無通信監視時間"), supervisionGrid);
    supervisionBox_ = makeDigitBox(QStringLiteral("Text3"), supervision->title(), 2);
    // A starting value, like the buttons checked below: load() puts the device's settings in its
    // place before the constructor returns.
    supervisionBox_->setText(QStringLiteral("10"));
    // Room for four digits plus 12 pixels, although the box takes two, keeps the entry readable in
    // any font and stops the box from filling the column.
    supervisionBox_->setMaximumWidth(supervisionBox_->fontMetrics().horizontalAdvance(QStringLiteral("0000")) + 12);
    supervisionGrid->addWidget(supervisionBox_, 0, 0);
    supervisionGrid->addWidget(makeLabel(QStringLiteral("LabelMinutes"), QStringLiteral("分　（0～10）")), 0, 1);
    supervisionGrid->addWidget(makeLabel(QStringLiteral("LabelNoSupervision"), QStringLiteral("0：監視しない")), 1, 0, 1, 2);
    supervisionGrid->setColumnStretch(1, 1);

    QVBoxLayout* erColumn = nullptr;
    QGroupBox* erFrame = frameWith(QStringLiteral("FrameOption3"), QStringLiteral("ＥＲ信号制御"), erColumn);
    // The ids 2 and 0 are the register's own values, not positions, because load() passes the
    // register's number to selectButton() unchanged. Renumbering them would select the wrong
    // button.
    erSignal_ = makeOptionGroup(this, QStringLiteral("Option3"), {2, 0},
                                {QStringLiteral("パソコンのＥＲ信号を監視する"), QStringLiteral("常時 ＯＮ")}, erColumn);
    erSignal_->button(2)->setChecked(true);

    QVBoxLayout* throughputColumn = nullptr;
    QGroupBox* throughputFrame =
        frameWith(QStringLiteral("FrameOption4"), QStringLiteral("スループットＢＯＤ"), throughputColumn);
    // One group stands for two registers, throughput BOD and BACP; load() has throughputButtonOf()
    // turn the pair into a single button id.
    throughputBod_ = makeOptionGroup(
        this, QStringLiteral("Option4"),
        {QStringLiteral("使用しない"), QStringLiteral("使用する"), QStringLiteral("使用する（ＢＡＣＰ）")}, throughputColumn);
    throughputBod_->button(0)->setChecked(true);

    QGridLayout* resourceGrid = nullptr;
    QGroupBox* resourceFrame = frameWith(QStringLiteral("FrameOption2"), QStringLiteral("リソースＢＯＤ"), resourceGrid);
    // No layout is passed here, since the loop below places the buttons in two columns itself.
    resourceBod_ = makeOptionGroup(this, QStringLiteral("Option2"),
                                   {QStringLiteral("使用しない"), QStringLiteral("発信／着信時に使用する"),
                                    QStringLiteral("発信時に使用する"), QStringLiteral("着信時に使用する")},
                                   nullptr);
    for (QAbstractButton* option : resourceBod_->buttons()) {
        const int i = resourceBod_->id(option);
        // The id gives the cell: id 1 goes to row 0, column 1, and id 2 to row 1, column 0.
        resourceGrid->addWidget(option, i / 2, i % 2);
    }
    resourceGrid->setHorizontalSpacing(8);

    // The four lists, two by two: adding a link above, removing one below.
    auto* listGrid = new QGridLayout;
    listGrid->setSpacing(4);
    for (const ListDesign& design : listDesigns) {
        // The enumerator's value is the array index, so it must stay below dataPortListCount;
        // load() and shownNumber() find the list by the same index.
        const int i = static_cast<int>(design.list);
        QHBoxLayout* row = nullptr;
        QGroupBox* frame = frameWith(QStringLiteral("Frame") + text(design.name), text(design.caption), row);
        QComboBox* list = makeNumberList(text(design.name), frame->title(), design.numbers);
        QLabel* unit = makeLabel(QStringLiteral("Label") + text(design.name) + QStringLiteral("Unit"), text(design.unit));
        row->addWidget(list);
        row->addWidget(unit);
        row->addStretch(1);
        lists_[i] = list;
        // The two comparisons serve as row and column, false being 0 and true 1: LinkRemoveTime
        // gives row 1, column 0, and LinkAddThreshold row 0, column 1.
        listGrid->addWidget(frame, design.list == DataPortList::LinkRemoveTime || design.list == DataPortList::LinkRemoveThreshold,
                            design.list == DataPortList::LinkAddThreshold || design.list == DataPortList::LinkRemoveThreshold);
        bodControls_ << frame << list << unit;
    }
    // Whatever depends on bandwidth on demand has to be entered in this list, because disableBod()
    // goes through it; the option buttons are reached through their groups instead.
    bodControls_ << resourceFrame << throughputFrame;

    // The own address and subaddress side by side.
    QHBoxLayout* addressRow = nullptr;
    QGroupBox* addressFrame = frameWith(QStringLiteral("FrameAddress"), QStringLiteral("アドレス"), addressRow);
    addressRow->setSpacing(6);
    // Makes a label and its digit box and adds both to the row. The length limit doubles as the
    // stretch factor, so the two boxes share the spare width as 32 to 19, in proportion to what
    // they can hold.
    auto field = [addressRow](const char* labelName, const char* boxName, const QString& caption, int maxLength) {
        QLabel* label = makeLabel(QLatin1String(labelName), caption);
        QLineEdit* box = makeDigitBox(QLatin1String(boxName), caption, maxLength);
        // The buddy link lets a shortcut key in the label's text, if it has one, move the focus to
        // the box.
        label->setBuddy(box);
        addressRow->addWidget(label);
        addressRow->addWidget(box, maxLength);
        return box;
    };
    addressBox_ = field("LabelText4", "Text4", QStringLiteral("自己ｱﾄﾞﾚｽ"), 32);
    subaddressBox_ = field("LabelText2", "Text2", QStringLiteral("自己ｻﾌﾞｱﾄﾞﾚｽ"), 19);

    auto* buttonRow = new QHBoxLayout;
    buttonRow->addStretch(1);
    for (QPushButton* button : {registerButton(), cancelButton()})
        buttonRow->addWidget(button);

    // Left: the port's own settings and throughput BOD; right: resource BOD,
    // the lists and the buttons; the address across the bottom.
    auto* left = new QVBoxLayout;
    left->setSpacing(2);
    left->addWidget(supervision);
    left->addWidget(erFrame);
    left->addWidget(throughputFrame);
    left->addStretch(1);
    auto* right = new QVBoxLayout;
    right->setSpacing(2);
    right->addWidget(resourceFrame);
    right->addLayout(listGrid);
    right->addStretch(1);
    right->addLayout(buttonRow);
    auto* columns = new QHBoxLayout;
    columns->setSpacing(6);
    // Spare width is shared two to three, the right side being wider because it holds the lists in
    // pairs.
    columns->addLayout(left, 2);
    columns->addLayout(right, 3);
    // Created on body(), this layout makes the widgets of the nested layouts children of the body
    // as they are added.
    auto* rows = new QVBoxLayout(body());
    rows->setContentsMargins(8, 2, 8, 6);
    rows->setSpacing(2);
    // The stretch of 1 gives spare height to the columns, while the address frame keeps its
    // natural height.
    rows->addLayout(columns, 1);
    rows->addWidget(addressFrame);
}

void DataPortScreen::load()
{
    const settings::DeviceSettings& s = context().settings;
    setTextFromProgram(supervisionBox_, QString::number(s.number(NumberKey{NumberReg::NoTrafficTimeout})));
    // A value that no button stands for selects none, so that registering
    // sends the adapter's own value back.
    selectButton(erSignal_, s.number(NumberKey{NumberReg::ErSignalControl}));
    const settings::AddressPair& own = s.address(AddressKey{AddressReg::OwnAddress, 0});
    setTextFromProgram(addressBox_, own.address);
    setTextFromProgram(subaddressBox_, own.subaddress);
    // The supervision time, ER control and addresses are filled in above this check because every
    // ROM gets them; the registers read below are left alone on an older one.
    if (!settings::romAtLeast(s, settings::RomGate::V110)) {
        disableBod();
        return;
    }
    selectButton(resourceBod_, s.number(NumberKey{NumberReg::ResourceBod}));
    // Two register values are combined here, so neither can be shown without reading the other.
    selectButton(throughputBod_, throughputButtonOf(s.number(NumberKey{NumberReg::ThroughputBod}),
                                                    s.number(NumberKey{NumberReg::Bacp})));
    // Walks the table that build() used, so a list added there is also loaded, provided
    // registerOf() knows its register.
    for (const ListDesign& design : listDesigns)
        showNumber(lists_[static_cast<int>(design.list)], s.number(NumberKey{registerOf(design.list)}));
}

// An adapter before ROM 1.10 has no bandwidth on demand: its controls show
// nothing and cannot be changed.
void DataPortScreen::disableBod()
{
    for (QButtonGroup* g : {resourceBod_, throughputBod_}) {
        // std::nullopt asks for no button at all, which also clears the choice that build()
        // checked as a starting value.
        selectButton(g, std::nullopt);
        for (QAbstractButton* option : g->buttons())
            option->setEnabled(false);
    }
    // std::as_const keeps the loop from detaching the Qt list, which would copy it if its data
    // were shared.
    for (QWidget* w : std::as_const(bodControls_))
        w->setEnabled(false);
}

// Only the supervision time is examined. When it is not accepted the user gets the input error,
// the focus returns to the box for correction, and false reports that the entries cannot be used.
bool DataPortScreen::checkEntries()
{
    if (supervisionMinutesOf(supervisionBox_->text()))
        return true;
    shell::showInputError(context().messages, this);
    supervisionBox_->setFocus();
    return false;
}

bool DataPortScreen::writeSettings(link::AtExchange& exchange, settings::DeviceSettings& settings)
{
    // The screen passes itself as DataPortControls. That base is private, so the conversion works
    // inside the class but not for outside callers; the write function gets the entries through
    // the overrides below.
    return WriteDataPortSettings(exchange, settings, *this);
}

QString DataPortScreen::supervisionMinutes() const
{
    return supervisionBox_->text();
}

std::optional<int> DataPortScreen::selectedButton(DataPortGroup g) const
{
    // The namespace is needed because the member of the same name hides the free function. An
    // empty result means that no button is selected, which load() can cause with a value no button
    // stands for.
    return screens::selectedButton(group(g));
}

QString DataPortScreen::address() const
{
    return addressBox_->text();
}

QString DataPortScreen::subaddress() const
{
    return subaddressBox_->text();
}

std::optional<int> DataPortScreen::shownNumber(DataPortList list) const
{
    // Qualified for the same reason as in selectedButton(); without the namespace the name would
    // find this member, which does not take a combo box.
    return screens::shownNumber(lists_[static_cast<int>(list)]);
}

} // namespace ravonel::screens
