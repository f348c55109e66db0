/*
 * Presents the settings shared by TEL1 and TEL2 and hands them to WriteTelCommonSettings when they
 * are registered. The design tables at the top drive build, which creates the widgets and gathers
 * in fromRom110_ those that depend on ROM 1.10. After that, load fills two option groups for any
 * adapter and the rest only from that ROM on; for an older one it empties and disables them. The
 * accessors at the end read the widgets at the moment of the call, so no second copy of the
 * entries is kept.
 */
#include "screens/tel_common_screen.h"
#include "shell/window_font.h"
#include <QFontMetrics>
#include "screens/form_builder.h"
#include "screens/number_list.h"
#include "screens/program_text.h"
#include "settings/device_settings.h"
#include "settings/rom_gate.h"
#include "shell/message_boxes.h"
#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

namespace ravonel::screens {

using settings::AddressKey;
using settings::AddressReg;
using settings::NumberKey;
using settings::NumberReg;
using settings::TextKey;
using settings::TextReg;

namespace {


// The option groups as designed, in the order of TelCommonGroup: object
// name, frame caption and button captions by index.
struct GroupDesign {
    // Repeats the position of the entry in groupDesigns, which lets build assert that the table
    // and the enum agree.
    TelCommonGroup group;
    const char* name;
    const char* caption;
    // The position of a caption is the button's index in its group, so swapping two captions would
    // swap their meaning.
    const char* buttons[telCommonGroupButtons];
};
constexpr GroupDesign groupDesigns[] = {
    {TelCommonGroup::PowerFailureRinging, "Option1", "停電時 ＴＥＬ１の鳴動", {"ブザー鳴動  （ＴＡが鳴動）", "リンガ鳴動"}},
    {TelCommonGroup::PreferredPort, "Option2", "優先着信ポート指定", {"指定しない", "ＴＥＬ１ポート"}},
    {TelCommonGroup::ThreePartyCalling, "Option3", "三者通話", {"使用しない", "使用する"}},
    {TelCommonGroup::TransferDuringCall, "Option4", "通信中転送", {"使用しない", "使用する"}},
    {TelCommonGroup::CallForwarding, "Option5", "着信転送", {"使用しない", "使用する"}},
};

// The announcement modes by their position, the value of $Z5.
constexpr const char* announcementEntries[] = {
    "転送ﾄｰｷなし、転送元ﾄｰｷなし、ﾕｰｻﾞ情報なし", "転送ﾄｰｷあり、転送元ﾄｰｷなし、ﾕｰｻﾞ情報なし",
    "転送ﾄｰｷなし、転送元ﾄｰｷあり、ﾕｰｻﾞ情報あり", "転送ﾄｰｷあり、転送元ﾄｰｷあり、ﾕｰｻﾞ情報あり",
    "転送ﾄｰｷなし、転送元ﾄｰｷなし、ﾕｰｻﾞ情報あり",
};
// Derived from the list, so a new entry also widens the range that load accepts; five entries give
// positions 0 to 4.
constexpr int announcementCount = static_cast<int>(std::size(announcementEntries));

// The forwarding rows' labels, and the columns: heading, box name, box length.
constexpr const char* rowLabels[forwardingRowCount] = {"契約者回線番号用", "ﾀﾞｲﾔﾙｲﾝ1/i・ﾅﾝﾊﾞｰ1用", "ﾀﾞｲﾔﾙｲﾝ2/i・ﾅﾝﾊﾞｰ2用"};
struct ColumnDesign {
    const char* heading;
    const char* boxName;
    // Limits the digits typed and also sets the minimum width of the box in buildForwardingFrame.
    int maxLength;
};
constexpr ColumnDesign columns[] = {
    {"転送元アドレス", "Text3", 32},
    {"転送元ｻﾌﾞｱﾄﾞﾚｽ", "Text4", 19},
    {"転送先アドレス", "Text5", 32},
};

constexpr int index(TelCommonGroup group)
{
    // The result indexes groups_ and the local frames, so the enumerators must run from 0 without
    // gaps.
    return static_cast<int>(group);
}

QString text(const char* utf8)
{
    // The captions are plain char strings holding UTF-8, and the Japanese text would be garbled if
    // they were read as Latin-1.
    return QString::fromUtf8(utf8);
}

// A frame whose controls stand side by side, or one below the other, with small margins.
QGroupBox* frameAround(const QString& objectName, const QString& caption, QBoxLayout*& row,
                       QBoxLayout::Direction direction = QBoxLayout::LeftToRight)
{
    QGroupBox* frame = makeFrame(objectName, caption);
    // Giving the frame as parent installs the layout in it, so widgets added to row later become
    // children of the frame. The caller gets the layout back through the reference to fill it.
    row = new QBoxLayout(direction, frame);
    row->setContentsMargins(6, 0, 6, 2);
    row->setSpacing(direction == QBoxLayout::LeftToRight ? 6 : 0);
    return frame;
}

} // namespace

TelCommonScreen::TelCommonScreen(shell::AppContext& context, const shell::ScreenTraits& traits, QWidget* menu)
    : RegisterScreen(context, traits, menu, {"Command2", "Command1", DefaultButton::Cancel})
{
    // load writes straight into the widgets, so they must all exist first.
    build();
    load();
}

QButtonGroup* TelCommonScreen::group(TelCommonGroup g) const
{
    return groups_[index(g)];
}

void TelCommonScreen::build()
{
    // Frames are collected by group because the rows below place them in another order than the
    // table creates them.
    std::array<QGroupBox*, telCommonGroupCount> frames{};
    for (const GroupDesign& design : groupDesigns) {
        // Compares addresses: the entry being visited must be the one its own group number
        // selects. A reordered table stops here in a debug build instead of putting captions on
        // the wrong group.
        Q_ASSERT(&design == &groupDesigns[index(design.group)]);
        // The two settings of the power line stand side by side, the on/off groups one below the other.
        const bool sideBySide =
            design.group == TelCommonGroup::PowerFailureRinging || design.group == TelCommonGroup::PreferredPort;
        QBoxLayout* row = nullptr;
        QGroupBox* frame = frameAround(QStringLiteral("Frame") + text(design.name), text(design.caption), row,
                                       sideBySide ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
        groups_[index(design.group)] =
            makeOptionGroup(this, text(design.name), {text(design.buttons[0]), text(design.buttons[1])}, row);
        // Added after the buttons, so spare room gathers behind them instead of spreading them
        // apart.
        row->addStretch(1);
        frames[index(design.group)] = frame;
    }

    QBoxLayout* timerRow = nullptr;
    QGroupBox* timerFrame = frameAround(QStringLiteral("FrameCombo1"), QStringLiteral("話者切替タイマ"), timerRow);
    // The choices are whole seconds from 2 to 9; the unit stands in the label beside the list.
    timerList_ = makeNumberList(QStringLiteral("Combo1"), timerFrame->title(), {2, 3, 4, 5, 6, 7, 8, 9});
    QLabel* seconds = makeLabel(QStringLiteral("Label1"), QStringLiteral("秒"));
    timerRow->addWidget(timerList_);
    timerRow->addWidget(seconds);

    QBoxLayout* subscriberRow = nullptr;
    QGroupBox* subscriberFrame = frameAround(QStringLiteral("FrameText2"), QStringLiteral("契約者回線番号"), subscriberRow);
    subscriberBox_ = makeDigitBox(QStringLiteral("Text2"), subscriberFrame->title(), 20);
    subscriberRow->addWidget(subscriberBox_);

    QBoxLayout* announcementRow = nullptr;
    QGroupBox* announcementFrame =
        frameAround(QStringLiteral("FrameCombo2"), QStringLiteral("着信転送トーキ設定"), announcementRow);
    announcementList_ = new QComboBox;
    announcementList_->setObjectName(QStringLiteral("Combo2"));
    announcementList_->setAccessibleName(announcementFrame->title());
    for (const char* entry : announcementEntries)
        announcementList_->addItem(text(entry));
    // A combo box selects its first entry by itself when items are added. Resetting to -1 leaves
    // it blank, which is what an adapter before ROM 1.10 must show, since load returns before
    // choosing an entry.
    announcementList_->setCurrentIndex(-1);
    announcementRow->addWidget(announcementList_, 1);

    QWidget* forwarding = buildForwardingFrame();

    // The three headings and three row labels of the forwarding frame are already in the list,
    // added by buildForwardingFrame. A new widget for a setting that needs ROM 1.10 belongs here
    // too, or it stays enabled on older adapters.
    fromRom110_ << frames[index(TelCommonGroup::ThreePartyCalling)] << frames[index(TelCommonGroup::TransferDuringCall)]
                << frames[index(TelCommonGroup::CallForwarding)] << announcementFrame << forwarding << timerFrame
                << subscriberFrame << seconds;

    // The port settings on top, the on/off settings with the timer and the
    // subscriber line number below them, then the forwarding rows and, at the
    // bottom, the announcement mode beside the buttons.
    auto* rows = new QVBoxLayout(body());
    rows->setContentsMargins(8, 2, 8, 6);
    rows->setSpacing(2);
    auto addRow = [rows](std::initializer_list<std::pair<QWidget*, int>> widgets) {
        auto* row = new QHBoxLayout;
        row->setSpacing(6);
        for (const auto& [widget, stretch] : widgets)
            row->addWidget(widget, stretch);
        rows->addLayout(row);
        return row;
    };
    // The numbers are stretch factors: spare width is shared 2 to 3, giving more to the ringing
    // frame with its longer captions.
    addRow({{frames[index(TelCommonGroup::PreferredPort)], 2}, {frames[index(TelCommonGroup::PowerFailureRinging)], 3}});
    // Only the subscriber frame has a stretch factor, so it takes the width the other four leave
    // over.
    addRow({{frames[index(TelCommonGroup::ThreePartyCalling)], 0},
            {frames[index(TelCommonGroup::TransferDuringCall)], 0},
            {frames[index(TelCommonGroup::CallForwarding)], 0},
            {timerFrame, 0},
            {subscriberFrame, 1}});
    rows->addWidget(forwarding);
    QHBoxLayout* bottom = addRow({{announcementFrame, 1}});
    for (QPushButton* button : {registerButton(), cancelButton()})
        bottom->addWidget(button, 0, Qt::AlignBottom);
}

QWidget* TelCommonScreen::buildForwardingFrame()
{
    QGroupBox* frame =
        makeFrame(QStringLiteral("FrameForwarding"), QStringLiteral("着信転送　転送元アドレス・転送先アドレス設定"));
    auto* grid = new QGridLayout(frame);
    grid->setContentsMargins(6, 0, 6, 4);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(1);
    // Column headings Label5 to Label7 over the boxes; each row's label
    // Label2 to Label4 on a line of its own above its boxes, so that the
    // boxes have the window's width for all their digits.
    for (int c = 0; c < int(std::size(columns)); ++c) {
        QLabel* heading = makeLabel(QStringLiteral("Label%1").arg(5 + c), text(columns[c].heading));
        grid->addWidget(heading, 0, c);
        fromRom110_ << heading;
    }
    for (int row = 0; row < forwardingRowCount; ++row) {
        const QString rowLabel = text(rowLabels[row]);
        QLabel* label = makeLabel(QStringLiteral("Label%1").arg(2 + row), rowLabel);
        grid->addWidget(label, 1 + 2 * row, 0, 1, int(std::size(columns)));
        fromRom110_ << label;
        std::array<QLineEdit*, std::size(columns)> boxes{};
        for (int c = 0; c < int(std::size(columns)); ++c) {
            boxes[c] = makeDigitBox(shell::indexedName(text(columns[c].boxName), row),
                                    text(columns[c].heading) + u' ' + rowLabel, columns[c].maxLength);
            // Measures a string of as many 8s as the box accepts, 32 or 19, in the window font.
            // The extra 8 pixels leave room around the text.
            boxes[c]->setMinimumWidth(QFontMetrics(shell::windowFont()).horizontalAdvance(QString(columns[c].maxLength, u'8')) + 8);
            grid->addWidget(boxes[c], 2 + 2 * row, c);
        }
        label->setBuddy(boxes[0]);
        // The order follows the columns table: source address, source subaddress, destination.
        // Reordering that table means changing these three lines as well.
        sourceAddressBoxes_[row] = boxes[0];
        sourceSubaddressBoxes_[row] = boxes[1];
        destinationBoxes_[row] = boxes[2];
    }
    // Room by the digits each column takes.
    grid->setColumnStretch(0, 32);
    grid->setColumnStretch(1, 19);
    grid->setColumnStretch(2, 32);
    return frame;
}

void TelCommonScreen::load()
{
    const settings::DeviceSettings& s = context().settings;
    // A value that no button stands for selects none, so that registering
    // sends the adapter's own value back.
    for (const TelCommonGroup g : {TelCommonGroup::PreferredPort, TelCommonGroup::PowerFailureRinging})
        selectButton(group(g), s.number(NumberKey{registerOf(g)}));
    // The two groups above are filled for every adapter, so they come before this test. Everything
    // below needs ROM 1.10 and is skipped by the early return.
    if (!settings::romAtLeast(s, settings::RomGate::V110)) {
        disableFromRom110();
        return;
    }
    setTextFromProgram(subscriberBox_, s.text(TextKey{TextReg::SubscriberNumber}).trimmed());
    for (const TelCommonGroup g :
         {TelCommonGroup::ThreePartyCalling, TelCommonGroup::TransferDuringCall, TelCommonGroup::CallForwarding})
        selectButton(group(g), s.number(NumberKey{registerOf(g)}));
    const int announcement = s.number(NumberKey{NumberReg::ForwardingAnnouncement});
    // A number outside the list falls back to entry 0: 3 selects the fourth entry, while -1 or 5
    // selects the first. Registering then sees position 0, not the number that was stored.
    announcementList_->setCurrentIndex(announcement >= 1 && announcement < announcementCount ? announcement : 0);
    for (int row = 0; row < forwardingRowCount; ++row) {
        // The middle part of the key, which carries the port for speed dials, is 0 here because
        // both ports share the forwarding rows.
        const settings::AddressPair& source = s.address(AddressKey{AddressReg::ForwardingSource, 0, row});
        setTextFromProgram(sourceAddressBoxes_[row], source.address);
        setTextFromProgram(sourceSubaddressBoxes_[row], source.subaddress);
        setTextFromProgram(destinationBoxes_[row], s.text(TextKey{TextReg::ForwardingDestination, row}));
    }
    showNumber(timerList_, s.number(NumberKey{NumberReg::SpeakerSwitchTimer}));
}

// An adapter before ROM 1.10 has none of these settings: they show nothing
// and cannot be changed.
void TelCommonScreen::disableFromRom110()
{
    subscriberBox_->clear();
    subscriberBox_->setEnabled(false);
    for (const TelCommonGroup g :
         {TelCommonGroup::ThreePartyCalling, TelCommonGroup::TransferDuringCall, TelCommonGroup::CallForwarding}) {
        // Passing no value leaves both buttons unselected, so the group does not suggest a setting
        // the adapter lacks.
        selectButton(group(g), std::nullopt);
        for (QAbstractButton* button : group(g)->buttons())
            button->setEnabled(false);
    }
    for (QWidget* w : std::as_const(fromRom110_))
        w->setEnabled(false);
    // The frame has already disabled its contents, but Qt keeps a widget that was disabled itself
    // disabled even if its parent is enabled again.
    timerList_->setEnabled(false);
    announcementList_->setEnabled(false);
    for (int row = 0; row < forwardingRowCount; ++row) {
        for (QLineEdit* box : {sourceAddressBoxes_[row], sourceSubaddressBoxes_[row], destinationBoxes_[row]}) {
            // Emptying the boxes also keeps checkEntries from reporting a forwarding row the user
            // could not edit.
            box->clear();
            box->setEnabled(false);
        }
    }
}

bool TelCommonScreen::checkEntries()
{
    // A forwarding source needs its address when it has a subaddress; the first such row is reported.
    for (int row = 0; row < forwardingRowCount; ++row) {
        // An empty row passes, and so does an address alone. A subaddress of 12 with no address in
        // row 1 stops the registration and puts the focus in that row's address box.
        if (sourceAddressBoxes_[row]->text().isEmpty() && !sourceSubaddressBoxes_[row]->text().isEmpty()) {
            shell::showInputError(context().messages, this);
            sourceAddressBoxes_[row]->setFocus();
            return false;
        }
    }
    return true;
}

bool TelCommonScreen::writeSettings(link::AtExchange& exchange, settings::DeviceSettings& settings)
{
    // Hands over the screen itself, so the values come from the widgets and must not be expected
    // in DeviceSettings beforehand.
    return WriteTelCommonSettings(exchange, settings, *this);
}

std::optional<int> TelCommonScreen::selectedButton(TelCommonGroup g) const
{
    // The qualifier is needed: inside this method the bare name finds the member, which takes a
    // group and not a button group.
    return screens::selectedButton(group(g));
}

std::optional<int> TelCommonScreen::speakerSwitchSeconds() const
{
    // The result is optional so that a list showing no number can be told apart from a chosen one.
    return shownNumber(timerList_);
}

int TelCommonScreen::announcementPosition() const
{
    // A list without a selection reports -1, which is no valid mode, so it counts as position 0.
    return std::max(0, announcementList_->currentIndex());
}

QString TelCommonScreen::subscriberNumber() const
{
    // Returns the text as it stands, possibly empty; checkEntries does not look at this box.
    return subscriberBox_->text();
}

QString TelCommonScreen::forwardingSourceAddress(int row) const
{
    // The row runs from 0 to forwardingRowCount - 1, here and in the two accessors below.
    return sourceAddressBoxes_[row]->text();
}

QString TelCommonScreen::forwardingSourceSubaddress(int row) const
{
    return sourceSubaddressBoxes_[row]->text();
}

QString TelCommonScreen::forwardingDestination(int row) const
{
    // May be empty even when the row has a source address, as checkEntries compares only the two
    // source boxes.
    return destinationBoxes_[row]->text();
}

} // namespace ravonel::screens
