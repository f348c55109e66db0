/*
 * Builds, fills and reads back the form for one analogue telephone port. The constructor creates
 * the controls from a static design table and then loads them from DeviceSettings; after that the
 * widgets themselves hold the edited values. On writing, the screen passes itself to
 * WriteTelPortSettings as the source of those values, answered by selectedButton, address and
 * subaddress. The integer value of TelPortGroup indexes the design table, the button groups and
 * the frames alike, so all three have to keep the enumeration's order.
 */
#include "screens/tel_port_screen.h"
#include "screens/form_builder.h"
#include "screens/program_text.h"
#include "settings/device_settings.h"
#include "settings/rom_gate.h"
#include <QButtonGroup>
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

namespace {

// What differs between the TEL1 and the TEL2 screen besides the port index.
struct PortDesign {
    const char* simulatedCallWaiting; // the caption of Option1(1)
};
// The two captions differ in their first character, so they are not duplicates to be merged.
constexpr PortDesign portDesigns[] = {{"疑似キャッチホン"}, {"擬似キャッチホン"}};

// Ports count from 1 and the array from 0: port 2 takes entry 1, port 1 takes entry 0.
const PortDesign& portDesign(int port)
{
    Q_ASSERT(port == 1 || port == 2);
    return portDesigns[port == 2 ? 1 : 0];
}

// The option groups as designed, in the order of TelPortGroup: object name,
// frame caption and button captions by index.
struct GroupDesign {
    TelPortGroup group;
    const char* name;
    const char* caption;
    // A null entry below buttonCount() is replaced by the port's own caption. Call waiting relies
    // on this for button 1; in a group with two captions the third entry is null too, so its count
    // has to stay at 2.
    const char* buttons[3];
};
constexpr GroupDesign groupDesigns[] = {
    {TelPortGroup::CommunicationClass, "Option9", "通信クラス", {"電話", "ＦＡＸ", "なし"}},
    {TelPortGroup::SelectiveReception, "Option13", "識別着信", {"しない", "する"}},
    {TelPortGroup::ReceiverVolume, "Option6", "受話音量調整", {"小", "標準"}},
    {TelPortGroup::RingingSignal, "Option19", "呼出信号設定", {"呼出信号１", "呼出信号２"}},
    {TelPortGroup::CallerNumberDisplay, "Option3", "発信電話番号通知", {"しない", "する"}},
    {TelPortGroup::CalledNumberDialIn, "Option5", "着信電話番号通知", {"しない", "する"}},
    {TelPortGroup::ForwardingPartyNumber, "Option8", "転送元電話番号通知", {"しない", "する"}},
    {TelPortGroup::CallingSubaddress, "Option11", "発ｻﾌﾞｱﾄﾞﾚｽ付加設定", {"しない", "する"}},
    {TelPortGroup::CalledSubaddress, "Option14", "着ｻﾌﾞｱﾄﾞﾚｽ付加設定", {"しない", "する"}},
    {TelPortGroup::CallWaiting, "Option1", "キャッチホン", {"使用しない", nullptr, "Zelanキャッチホン"}},
    {TelPortGroup::CallRejection, "Option2", "着信拒否", {"しない", "する"}},
};

constexpr int index(TelPortGroup group)
{
    return static_cast<int>(group);
}

// The captions are Japanese, so the literals are decoded as UTF-8; fromLatin1 would garble them.
// The ASCII object names pass through unchanged.
QString caption(const char* text)
{
    return QString::fromUtf8(text);
}

} // namespace

// The port is stored before the body runs because build() picks a caption by it. build() has to
// precede load(), which uses the groups and boxes it creates.
TelPortScreen::TelPortScreen(shell::AppContext& context, const shell::ScreenTraits& traits, int port,
                             QWidget* menu)
    : RegisterScreen(context, traits, menu, {"Command1", "Command2", DefaultButton::Cancel}), port_(port)
{
    build();
    load();
}

QButtonGroup* TelPortScreen::group(TelPortGroup group) const
{
    return groups_[index(group)];
}

void TelPortScreen::build()
{
    // The option groups, each in a frame with its buttons side by side
    // (call waiting's longer captions one below the other).
    std::array<QGroupBox*, telPortGroupCount> frames{};
    for (const GroupDesign& design : groupDesigns) {
        // Compares addresses to prove that each design sits at the index of its group. This works
        // only while the loop variable is a reference, as a copy would have an address of its own.
        Q_ASSERT(&design == &groupDesigns[index(design.group)]);
        const QString name = caption(design.name);
        QGroupBox* box = makeFrame(QStringLiteral("Frame") + name, caption(design.caption));
        // The cast gives both branches a common type; pointers to the two layout classes have none
        // by themselves.
        QBoxLayout* row = design.group == TelPortGroup::CallWaiting ? static_cast<QBoxLayout*>(new QVBoxLayout(box))
                                                                    : new QHBoxLayout(box);
        row->setContentsMargins(8, 2, 8, 4);
        QStringList captions;
        // For call waiting on port 1 this yields 使用しない, then 疑似キャッチホン for the null entry, then
        // Zelanキャッチホン.
        for (int i = 0; i < buttonCount(design.group); ++i)
            captions << (design.buttons[i] ? caption(design.buttons[i]) : caption(portDesign(port_).simulatedCallWaiting));
        groups_[index(design.group)] = makeOptionGroup(this, name, captions, row);
        // The stretch takes up the spare room, so the buttons stay together at the start of the
        // row.
        row->addStretch(1);
        frames[index(design.group)] = box;
    }

    // Puts two finished group frames into an outer one, first above second. It reads the frames
    // array by reference, so it may be called only after the loop above has filled it. Adding a
    // frame here moves it into the outer box, which is why these four frames don't appear in the
    // grid below on their own.
    auto nested = [&frames](const char* name, const char* title, TelPortGroup first, TelPortGroup second) {
        QGroupBox* outer = makeFrame(caption(name), caption(title));
        auto* column = new QVBoxLayout(outer);
        column->setContentsMargins(6, 2, 6, 6);
        column->setSpacing(4);
        column->addWidget(frames[index(first)]);
        column->addWidget(frames[index(second)]);
        return outer;
    };
    QGroupBox* numberDisplay =
        nested("FrameNumberDisplay", "ﾅﾝﾊﾞｰ･ﾃﾞｨｽﾌﾟﾚｲ", TelPortGroup::CallerNumberDisplay, TelPortGroup::CallingSubaddress);
    QGroupBox* modemDialIn = nested("FrameModemDialIn", "ﾓﾃﾞﾑﾀﾞｲﾔﾙｲﾝ", TelPortGroup::CalledNumberDialIn, TelPortGroup::CalledSubaddress);

    // The own address and subaddress.
    QGroupBox* addressFrame = makeFrame(QStringLiteral("FrameAddress"), QStringLiteral("アドレス"));
    auto* fields = new QGridLayout(addressFrame);
    fields->setContentsMargins(8, 2, 8, 6);
    fields->setVerticalSpacing(4);
    // Makes one labelled row and returns its box for load() and the getters to use. Rows count
    // from 0 but names from 1: row 0 gives Label1 and Text1. The buddy link lets a label's
    // shortcut move the focus to its box.
    auto field = [fields](int row, const QString& labelText, int maxLength) {
        QLabel* label = makeLabel(QStringLiteral("Label%1").arg(row + 1), labelText);
        QLineEdit* box = makeDigitBox(QStringLiteral("Text%1").arg(row + 1), labelText, maxLength);
        label->setBuddy(box);
        fields->addWidget(label, row, 0);
        fields->addWidget(box, row, 1);
        return box;
    };
    // The last argument is the maximum length, which differs between address and subaddress.
    addressBox_ = field(0, QStringLiteral("自己ｱﾄﾞﾚｽ"), 32);
    subaddressBox_ = field(1, QStringLiteral("自己ｻﾌﾞｱﾄﾞﾚｽ"), 19);
    fields->setColumnStretch(1, 1);

    auto* buttonRow = new QHBoxLayout;
    buttonRow->setSpacing(8);
    for (QPushButton* button : {registerButton(), cancelButton()}) {
        button->setMinimumHeight(30);
        buttonRow->addWidget(button);
    }

    // Three columns: the port's basic settings on top, the caller
    // information services below them, the own address and the buttons last.
    auto* grid = new QGridLayout(body());
    grid->setContentsMargins(8, 4, 8, 8);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(4);
    grid->addWidget(frames[index(TelPortGroup::CommunicationClass)], 0, 0);
    grid->addWidget(frames[index(TelPortGroup::SelectiveReception)], 0, 1);
    grid->addWidget(frames[index(TelPortGroup::ReceiverVolume)], 0, 2);
    grid->addWidget(frames[index(TelPortGroup::RingingSignal)], 1, 0);
    grid->addWidget(frames[index(TelPortGroup::ForwardingPartyNumber)], 1, 1);
    grid->addWidget(frames[index(TelPortGroup::CallRejection)], 1, 2);
    grid->addWidget(numberDisplay, 2, 0);
    grid->addWidget(modemDialIn, 2, 1);
    grid->addWidget(frames[index(TelPortGroup::CallWaiting)], 2, 2);
    // The address frame spans the first two columns, which leaves the third for the buttons.
    grid->addWidget(addressFrame, 3, 0, 1, 2);
    grid->addLayout(buttonRow, 3, 2, Qt::AlignBottom);
    for (int column = 0; column < 3; ++column)
        grid->setColumnStretch(column, 1);
}

// Runs once, from the constructor. The call-waiting button is disabled only after the selection
// has been made; disabling leaves its checked state alone, so the stored choice remains visible
// and can still be read back.
void TelPortScreen::load()
{
    const settings::DeviceSettings& settings = context().settings;
    // A value that no button stands for selects none, so that registering
    // sends the adapter's own value back.
    for (int g = 0; g < telPortGroupCount; ++g) {
        // The cast holds because the enumerators run from 0 without gaps, as the check in build()
        // also requires.
        const auto each = static_cast<TelPortGroup>(g);
        const int value = settings.number(NumberKey{registerOf(each), port_});
        // The register value is translated to a button index first, since the two need not be
        // equal for a port's groups.
        screens::selectButton(group(each), buttonOfValue(each, value));
    }
    const settings::AddressPair& own = settings.address(AddressKey{AddressReg::OwnAddress, port_});
    setTextFromProgram(addressBox_, own.address);
    setTextFromProgram(subaddressBox_, own.subaddress);
    // The line's own call-waiting service needs ROM 1.10; an older adapter
    // that reported it keeps it shown selected.
    if (!settings::romAtLeast(settings, settings::RomGate::V110))
        group(TelPortGroup::CallWaiting)->button(2)->setEnabled(false);
}

// Converting the screen to TelPortControls is possible only inside the class, because that base is
// private.
bool TelPortScreen::writeSettings(link::AtExchange& exchange, settings::DeviceSettings& settings)
{
    return WriteTelPortSettings(exchange, settings, port_, *this);
}

// The parameter is called g because the name group would hide the member function called below.
// The qualifier screens:: is needed as well: without it the name would find this member instead of
// the free function that takes a button group.
std::optional<int> TelPortScreen::selectedButton(TelPortGroup g) const
{
    return screens::selectedButton(group(g));
}

// Returns the text just as the box holds it, without trimming blanks here.
QString TelPortScreen::address() const
{
    return addressBox_->text();
}

QString TelPortScreen::subaddress() const
{
    return subaddressBox_->text();
}

} // namespace ravonel::screens
