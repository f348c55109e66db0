/*
 * Builds the window from the tables below, fills it from the device settings and reports back what
 * the user left in it. The constructor calls the build functions, which store the control pointers
 * in members, and then load(), which uses those pointers and must therefore come last. Controls
 * that the ROM version does not support are emptied and disabled during loading. When the settings
 * are written, the screen hands itself to WritePortCommonSettings, and its accessors give the
 * state of the controls, with an empty optional where there is no value to take. Loading and
 * reading back share keptIncoming_, which remembers ticks that do not show the whole stored value.
 */
#include "screens/port_common_screen.h"
#include "screens/form_builder.h"
#include "screens/level_rows.h"
#include "screens/program_text.h"
#include "settings/device_settings.h"
#include "settings/rom_gate.h"
#include <QButtonGroup>
#include <QCoreApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace ravonel::screens {

using settings::NumberKey;
using settings::NumberReg;
using settings::RomGate;
using settings::TextKey;
using settings::TextReg;

namespace {

// Arrays here are indexed from 0 to 2, while the text keys and the accessors at the end count the
// numbers from 1 to 3.
constexpr int numberCount = 3;
// The shrinking of the font stops here even if the contents still do not fit.
constexpr double minimumPointSize = 6;

// The column captions, TEL1, TEL2, data port.
constexpr const char* columnCaptions[portColumnCount] = {"TEL1", "TEL2", "ﾃﾞｰﾀ"};

// Caller number notification: one caption-less option group per column, its
// rows top to bottom standing for buttons 1, 0, 2.
constexpr const char* notificationGroupNames[portColumnCount] = {"Option3", "Option4", "Option5"};
// Keeps the place of a row apart from the button it stands for.
struct NotificationRow {
    int button;
    const char* label;
};
// The order is only that on the screen. The button number is the register value, since load()
// selects the button whose id equals the stored entry: a stored 0 selects the second row.
constexpr NotificationRow notificationRows[] = {
    {1, "発信者番号通知する"},
    {0, "発信者番号通知しない"},
    {2, "Zelanﾈｯﾄ６４申込内容に従う"},
};

// The name is the group name of the check boxes, to which the column index is added.
struct AcceptanceDesign {
    const char* name;
    const char* frameName;
    const char* caption;
};
// Indexed by the value of AcceptanceFrame, so the entries must stay in the order of its
// enumerators.
constexpr AcceptanceDesign acceptanceDesigns[] = {
    {"Check1", "FrameNoSubaddress", "サブアドレスなし着信選択"},
    {"Check2", "FrameGlobal", "グローバル着信選択"},
};
constexpr const char* acceptanceCaptions[portColumnCount] = {"ＴＥＬ１ポート着信する", "ＴＥＬ２ポート着信する",
                                                              "データポート着信する"};

// The i-number rows: the check boxes of each number, its text box's label.
constexpr const char* incomingNames[numberCount] = {"Check3", "Check4", "Check5"};
// The third name is not Label3, because that is the heading above the text boxes.
constexpr const char* numberLabelNames[numberCount] = {"Label1", "Label2", "Label13"};
constexpr const char* numberLabels[numberCount] = {"ｉ・ナンバー情報１", "ｉ・ナンバー情報２", "i・ナンバー情報３"};
// How the rows are read out: the third label's half-width "i" as in the other two.
constexpr const char* numberRowNames[numberCount] = {"ｉ・ナンバー情報１", "ｉ・ナンバー情報２", "ｉ・ナンバー情報３"};
// The outgoing-number groups by column and their frames.
constexpr const char* outgoingGroupNames[portColumnCount] = {"Option7", "Option8", "Option9"};
// Named in falling order: column 0 is Frame14 and column 2 is Frame12.
constexpr const char* outgoingFrameNames[portColumnCount] = {"Frame14", "Frame13", "Frame12"};

constexpr const char* noteText = "・ 発信者番号通知を「通知しない」、「通知する」に設定し、ｉ・ナンバーを「使用する」にした場合、"
                                 "必ず各ポートの設定画面で自己アドレスを入力してください。";
// Put into the bracket lines' palettes by switchOffINumber.
const QColor greyedLine(128, 128, 128);

// The captions are Japanese text in UTF-8; a Latin-1 conversion would garble them.
QString text(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

QString indexed(const char* group, int index)
{
    return shell::indexedName(text(group), index);
}

// A caption-less control is read as its column, a blank, and its row.
QString columnAndRow(int column, const char* row)
{
    return text(columnCaptions[column]) + u' ' + text(row);
}

// The caption may be empty, as it is for the incoming boxes; the accessible name is then the only
// text a screen reader gets.
QCheckBox* makeCheckBox(const QString& objectName, const QString& caption, const QString& accessibleName)
{
    auto* box = new QCheckBox(caption);
    box->setObjectName(objectName);
    box->setAccessibleName(accessibleName);
    return box;
}

// A box that shows the entry's value, or, for a value it cannot show,
// partially ticked until the user clicks it.
void showTick(QCheckBox* box, std::optional<bool> ticked)
{
    // With a value present the third state is switched off, so that clicks go between ticked and
    // clear only. Without one it is switched on and the box is shown partially ticked.
    box->setTristate(!ticked);
    box->setCheckState(!ticked ? Qt::PartiallyChecked : *ticked ? Qt::Checked : Qt::Unchecked);
}

// The reverse of showTick: a box still partially ticked gives no value, so an entry that could not
// be shown is not mistaken for a yes or a no.
std::optional<bool> tickOf(const QCheckBox* box)
{
    if (box->checkState() == Qt::PartiallyChecked)
        return std::nullopt;
    return box->checkState() == Qt::Checked;
}

// A vertical column of rows that share the height equally, so that rows of
// the same count beside it stand level with them.
QVBoxLayout* equalRows(QWidget* parent = nullptr)
{
    // With a parent the layout is installed on that widget; without one the caller must add it to
    // another layout. The rows share the height only if they are added with equal stretch.
    auto* rows = new QVBoxLayout(parent);
    rows->setSpacing(0);
    return rows;
}

// The stub is fixed in both directions; the upright is fixed in width alone and takes its height
// from the layout.
QFrame* makeLine(const char* name, QFrame::Shape shape)
{
    auto* line = new QFrame;
    line->setObjectName(text(name));
    line->setFrameShape(shape);
    line->setFrameShadow(QFrame::Plain);
    line->setLineWidth(1);
    if (shape == QFrame::HLine)
        line->setFixedSize(6, 1);
    else
        line->setFixedWidth(1);
    return line;
}

} // namespace

// The font is not fitted here, because the sizes are not final before the window is shown.
PortCommonScreen::PortCommonScreen(shell::AppContext& context, const shell::ScreenTraits& traits, QWidget* menu)
    : RegisterScreen(context, traits, menu, {"Command2", "Command1", DefaultButton::Cancel})
{
    auto* buttonRow = new QHBoxLayout;
    buttonRow->setSpacing(8);
    for (QPushButton* button : {registerButton(), cancelButton()}) {
        button->setMinimumHeight(28);
        buttonRow->addWidget(button);
    }

    // Left: the notification and the note that concerns it; right: the
    // acceptance frames and the buttons; the i-number part across below.
    auto* left = new QVBoxLayout;
    left->setSpacing(4);
    left->addWidget(buildNotification());
    // The note takes the height left over below the notification frame.
    left->addWidget(buildNote(), 1);
    auto* right = new QVBoxLayout;
    right->setSpacing(2);
    right->addWidget(buildAcceptance(AcceptanceFrame::NoSubaddress));
    right->addWidget(buildAcceptance(AcceptanceFrame::Global));
    right->addStretch(1);
    right->addLayout(buttonRow);

    auto* grid = new QGridLayout(body());
    grid->setContentsMargins(6, 2, 6, 4);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(2);
    grid->addLayout(left, 0, 0);
    grid->addLayout(right, 0, 1);
    grid->addWidget(buildINumber(), 1, 0, 1, 2);
    grid->setColumnStretch(0, 1);

    // Uses the groups, boxes, labels and lines stored by the build functions, so it cannot move
    // above them.
    load();
}

void PortCommonScreen::showEvent(QShowEvent* event)
{
    RegisterScreen::showEvent(event);
    // Sizes are known once the controls are shown.
    if (!fitted_) {
        fitted_ = true;
        fitFontToWindow();
    }
}

// Goes down in steps of half a point and stops at the first size whose minimum layout fits in both
// directions. From 9 points it takes at most six steps to reach the lower limit of 6.
void PortCommonScreen::fitFontToWindow()
{
    // The screen holds more than its fixed window takes at a large desktop
    // font: the font shrinks until everything shows whole.
    const QSize room(widthPixels, heightPixels);
    QFont smaller = font();
    while (layout()->totalMinimumSize().width() > room.width() || layout()->totalMinimumSize().height() > room.height()) {
        // The limit is tested before the step, so a size such as 6.25 still goes down once, to
        // 5.75. A font set in pixels reports -1 points, which leaves the loop at once with the
        // font unchanged.
        if (smaller.pointSizeF() <= minimumPointSize || smaller.pointSizeF() <= 0)
            break;
        smaller.setPointSizeF(smaller.pointSizeF() - 0.5);
        setFont(smaller);
        // The frames and labels take the new font's sizes as their layouts
        // are asked again.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        // Recomputes the layout, so that the loop condition measures the new font and not the old
        // one.
        layout()->activate();
    }
}

// Makes the row labels once and a frame of bare option buttons for each port, and keeps the groups
// by column for load() and notificationButton().
QGroupBox* PortCommonScreen::buildNotification()
{
    QGroupBox* frame = makeFrame(QStringLiteral("FrameNotification"), QStringLiteral("発信者番号通知"));
    auto* columns = new QHBoxLayout(frame);
    columns->setContentsMargins(8, 2, 8, 6);
    columns->setSpacing(6);

    QVBoxLayout* labels = equalRows();
    // The object name carries the button number, so from top to bottom the labels are
    // LabelNotification1, LabelNotification0 and LabelNotification2.
    for (const NotificationRow& row : notificationRows)
        labels->addWidget(makeLabel(QStringLiteral("LabelNotification%1").arg(row.button), text(row.label)), 1);
    columns->addLayout(labels);

    for (int column = 0; column < portColumnCount; ++column) {
        QGroupBox* port = makeFrame(indexed("FrameNotification", column), text(columnCaptions[column]));
        QVBoxLayout* rows = equalRows(port);
        rows->setContentsMargins(6, 0, 6, 2);
        const char* name = notificationGroupNames[column];
        // The three captions are empty and no layout is passed, because the buttons are placed by
        // the loop below in the order of notificationRows, not in the order of their ids.
        QButtonGroup* group = makeOptionGroup(this, text(name), {QString(), QString(), QString()}, nullptr);
        for (const NotificationRow& row : notificationRows) {
            QAbstractButton* option = group->button(row.button);
            option->setAccessibleName(columnAndRow(column, row.label));
            rows->addWidget(option, 1, Qt::AlignCenter);
        }
        notificationGroups_[column] = group;
        columns->addWidget(port);
        // Moves the labels down by the frame's title area and up by its lower edge, so that they
        // share the height of the buttons. The frames have equal margins, so the first stands for
        // the others.
        if (column == 0)
            followFrameInsets(port, [labels](int top, int bottom) { labels->setContentsMargins(0, top, 0, bottom); });
    }
    columns->addStretch(1);
    return frame;
}

// The enumerator picks both the design and the row of acceptanceBoxes_ in which the boxes are
// stored, so load() and acceptanceTicked() find them by the same index.
QGroupBox* PortCommonScreen::buildAcceptance(AcceptanceFrame which)
{
    const AcceptanceDesign& design = acceptanceDesigns[static_cast<int>(which)];
    QGroupBox* frame = makeFrame(text(design.frameName), text(design.caption));
    auto* rows = new QVBoxLayout(frame);
    rows->setContentsMargins(8, 0, 8, 4);
    rows->setSpacing(0);
    for (int column = 0; column < portColumnCount; ++column) {
        const QString caption = text(acceptanceCaptions[column]);
        QCheckBox* box = makeCheckBox(indexed(design.name, column), caption, caption);
        // A box shown partially ticked takes a plain tick once clicked.
        connect(box, &QCheckBox::clicked, box, [box] { box->setTristate(false); });
        acceptanceBoxes_[static_cast<int>(which)][column] = box;
        rows->addWidget(box);
    }
    return frame;
}

// Besides laying out the part, this keeps the frames, labels, groups and boxes in members, since
// the two switch-off functions have to reach them later.
QGroupBox* PortCommonScreen::buildINumber()
{
    iNumberFrame_ = makeFrame(QStringLiteral("Frame16"), QStringLiteral("ｉ・ナンバー"));
    auto* outer = new QVBoxLayout(iNumberFrame_);
    outer->setContentsMargins(8, 0, 8, 4);
    outer->setSpacing(2);

    auto* service = new QHBoxLayout;
    service->setSpacing(12);
    serviceGroup_ = makeOptionGroup(this, QStringLiteral("Option6"), {QStringLiteral("使用しない"), QStringLiteral("使用する")},
                                    service);
    service->addStretch(1);
    outer->addLayout(service);

    // Each label made through this is also entered in iNumberLabels_, the list that
    // switchOffINumber disables.
    auto label = [this](const QString& name, const char* caption, Qt::Alignment alignment) {
        QLabel* made = makeLabel(name, text(caption));
        made->setAlignment(alignment);
        iNumberLabels_.append(made);
        return made;
    };

    // The numbers' table: the labels and text boxes, the incoming check
    // boxes under their port columns, then the outgoing-number frames, each
    // row level across all of them.
    auto* table = new QGridLayout;
    table->setVerticalSpacing(0);
    table->setHorizontalSpacing(6);
    // The headings are in row 0, the port captions in row 1 and the numbers in rows 2 to 4; the
    // check boxes follow the label and text box columns.
    constexpr int headerRow = 0, columnRow = 1, firstNumberRow = 2, firstCheckColumn = 2;
    std::array<QLabel*, numberCount> rowLabels{};
    for (int n = 0; n < 2; ++n)
        rowLabels[n] = label(text(numberLabelNames[n]), numberLabels[n], Qt::AlignLeft | Qt::AlignVCenter);
    table->addWidget(label(QStringLiteral("Label3"), "ｉ・ナンバー電話番号", Qt::AlignCenter), headerRow, 1);
    for (int column = 0; column < portColumnCount; ++column) {
        // Gives Label4 to Label6 for columns 0 to 2. Top alignment keeps the captions level with
        // the frame titles once the row has been given the frame's top inset.
        table->addWidget(label(QStringLiteral("Label%1").arg(4 + column), columnCaptions[column], Qt::AlignHCenter | Qt::AlignTop),
                         columnRow, firstCheckColumn + column);
    }
    table->addWidget(label(QStringLiteral("Label7"), "ｉ・ナンバー着信設定", Qt::AlignCenter), headerRow, firstCheckColumn,
                     1, portColumnCount);
    QLabel* outgoingCaption = label(QStringLiteral("Label8"), "発信ポート番号指定", Qt::AlignCenter);
    // Kept in a member of its own as well, because switchOffThirdNumber disables this label
    // without touching the others.
    thirdNumberLabel_ = rowLabels[2] = label(text(numberLabelNames[2]), numberLabels[2], Qt::AlignLeft | Qt::AlignVCenter);

    for (int n = 0; n < numberCount; ++n) {
        const int row = firstNumberRow + n;
        QLineEdit* box = makeDigitBox(indexed("Text1", n), text(numberRowNames[n]), 20);
        // The buddy ties the label to its box, which is why the labels are placed here and not
        // where they are made.
        rowLabels[n]->setBuddy(box);
        numberBoxes_[n] = box;
        table->addWidget(rowLabels[n], row, 0);
        table->addWidget(box, row, 1, Qt::AlignVCenter);
        for (int column = 0; column < portColumnCount; ++column) {
            // The number picks the group and the port the index: the third number at TEL1 is
            // indexed("Check5", 0). The array below is indexed in the same order, number first.
            QCheckBox* check = makeCheckBox(indexed(incomingNames[n], column), QString(),
                                            columnAndRow(column, numberRowNames[n]));
            check->setAccessibleDescription(text("ｉ・ナンバー着信設定"));
            incomingBoxes_[n][column] = check;
            table->addWidget(check, row, firstCheckColumn + column, Qt::AlignCenter);
        }
        // The number rows share the spare height equally and the heading rows take none, which
        // matches the stretched rows of the outgoing frames.
        table->setRowStretch(row, 1);
    }
    table->setColumnStretch(1, 1);

    auto* outgoing = new QVBoxLayout;
    outgoing->setSpacing(0);
    outgoing->addWidget(outgoingCaption);
    auto* frames = new QHBoxLayout;
    frames->setSpacing(4);
    for (int column = 0; column < portColumnCount; ++column) {
        QGroupBox* frame = makeFrame(text(outgoingFrameNames[column]), text(columnCaptions[column]));
        QVBoxLayout* rows = equalRows(frame);
        rows->setContentsMargins(6, 0, 6, 2);
        QButtonGroup* group = makeOptionGroup(this, text(outgoingGroupNames[column]), {QString(), QString(), QString()},
                                              nullptr);
        for (int n = 0; n < numberCount; ++n) {
            // The button id is the number's index, so button 0 stands beside the first number and
            // button 2 beside the third.
            QAbstractButton* option = group->button(n);
            option->setAccessibleName(columnAndRow(column, numberRowNames[n]));
            option->setAccessibleDescription(outgoingCaption->text());
            rows->addWidget(option, 1, Qt::AlignCenter);
        }
        outgoingFrames_[column] = frame;
        outgoingGroups_[column] = group;
        frames->addWidget(frame);
    }
    outgoing->addLayout(frames, 1);
    // The table and the frames are separate layouts, so their rows are level only through this:
    // the caption row gets the height of the frame's top inset and the table the frame's bottom
    // inset as margin.
    followFrameInsets(outgoingFrames_[0], [table, columnRow](int top, int bottom) {
        table->setRowMinimumHeight(columnRow, top);
        const QMargins m = table->contentsMargins();
        table->setContentsMargins(m.left(), m.top(), m.right(), bottom);
    });

    auto* numbers = new QHBoxLayout;
    numbers->setSpacing(10);
    numbers->addLayout(table, 1);
    numbers->addLayout(outgoing);
    outer->addLayout(numbers, 1);
    return iNumberFrame_;
}

// The note and its bracket lines are kept in members, as switchOffINumber greys them when the ROM
// has no i-number part.
QWidget* PortCommonScreen::buildNote()
{
    auto* holder = new QWidget;
    holder->setObjectName(QStringLiteral("NoteBracket"));
    auto* row = new QHBoxLayout(holder);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    // A bracket on each side: a stub at the top, the upright, a stub at the bottom.
    auto bracket = [this](const char* top, const char* upright, const char* bottom, Qt::Alignment side) {
        auto* column = new QVBoxLayout;
        column->setSpacing(0);
        for (const char* name : {top, upright, bottom}) {
            // A comparison of pointers, valid because the loop variable is a copy of one of the
            // three arguments.
            QFrame* line = makeLine(name, name == upright ? QFrame::VLine : QFrame::HLine);
            bracketLines_.append(line);
            // The upright alone stretches; the side alignment is horizontal and puts stubs and
            // upright on the same outer edge.
            column->addWidget(line, name == upright ? 1 : 0, side);
        }
        return column;
    };
    note_ = makeLabel(QStringLiteral("Label12"), text(noteText));
    // Lets the long sentence break over several lines in the width between the brackets.
    note_->setWordWrap(true);
    row->addLayout(bracket("Line2", "Line3", "Line4", Qt::AlignLeft));
    row->addWidget(note_, 1);
    row->addLayout(bracket("Line5", "Line6", "Line7", Qt::AlignRight));
    return holder;
}

// The block for 1.60 has to come before the one for 1.50: the latter may record shownTicks(),
// which reads the boxes of all three numbers, so the third must already be set or cleared by then.
void PortCommonScreen::load()
{
    const settings::DeviceSettings& s = context().settings;
    // Reads the entry of one register for the port that belongs to a column.
    auto entry = [&s](NumberReg reg, int column) { return s.number(NumberKey{reg, portOfColumn(column)}); };

    // A value that no control can show selects nothing, so that registering
    // sends the adapter's own value back.
    for (int column = 0; column < portColumnCount; ++column) {
        const int value = entry(NumberReg::CallerNotification, column);
        // A stored 2 selects the third row; a stored 5 matches no row and leaves the group without
        // a selection.
        selectButton(notificationGroups_[column], value >= 0 && value <= 2 ? std::optional(value) : std::nullopt);
    }
    for (const AcceptanceFrame frame : {AcceptanceFrame::NoSubaddress, AcceptanceFrame::Global}) {
        for (int column = 0; column < portColumnCount; ++column)
            showTick(acceptanceBoxes_[static_cast<int>(frame)][column], acceptanceTickOf(entry(registerOf(frame), column)));
    }

    // Only the third number is handled here. On an older ROM its controls are emptied and
    // disabled, and the first two are left to the next block.
    if (settings::romAtLeast(s, RomGate::V160)) {
        for (int column = 0; column < portColumnCount; ++column)
            incomingBoxes_[2][column]->setChecked(incomingTicksOf(entry(NumberReg::INumberIncoming, column))[2]);
        // The key counts from 1, so number 3 goes with index 2.
        setTextFromProgram(numberBoxes_[2], s.text(TextKey{TextReg::INumberText, 3}));
    } else {
        switchOffThirdNumber();
    }

    if (settings::romAtLeast(s, RomGate::V150)) {
        // One entry serves the whole adapter and is read with port 0, unlike the entries read by
        // column.
        const int service = s.number(NumberKey{NumberReg::INumberService, 0});
        selectButton(serviceGroup_, service == 0 || service == 1 ? std::optional(service) : std::nullopt);
        for (int column = 0; column < portColumnCount; ++column) {
            const int bits = entry(NumberReg::INumberIncoming, column);
            const INumberTicks ticks = incomingTicksOf(bits);
            for (int n = 0; n < 2; ++n)
                incomingBoxes_[n][column]->setChecked(ticks[n]);
            // The entry holds something the boxes cannot express. The ticks it produced are
            // remembered, so that incomingNumbers can tell an untouched column from a changed one.
            if (!incomingShowsWhole(bits))
                keptIncoming_[column] = shownTicks(column);
            // On 1.50 the third button stays selected, though disabled, when the entry is 3.
            selectButton(outgoingGroups_[column], outgoingButtonOf(entry(NumberReg::OutgoingINumber, column)));
        }
        for (int n = 0; n < 2; ++n)
            setTextFromProgram(numberBoxes_[n], s.text(TextKey{TextReg::INumberText, n + 1}));
    } else {
        switchOffINumber();
    }
}

// Leaves the service choice and the first two numbers usable.
void PortCommonScreen::switchOffThirdNumber()
{
    thirdNumberLabel_->setEnabled(false);
    setTextFromProgram(numberBoxes_[2], QString());
    numberBoxes_[2]->setEnabled(false);
    for (QCheckBox* box : incomingBoxes_[2]) {
        box->setEnabled(false);
        box->setChecked(false);
    }
    // The button is disabled but not deselected, and load() may still select it afterwards.
    for (QButtonGroup* group : outgoingGroups_)
        group->button(2)->setEnabled(false);
}

// Runs on a ROM older than 1.50, after switchOffThirdNumber has already dealt with the third row
// of check boxes; that is why only rows 0 and 1 are cleared here.
void PortCommonScreen::switchOffINumber()
{
    iNumberFrame_->setEnabled(false);
    for (QAbstractButton* option : serviceGroup_->buttons())
        option->setEnabled(false);
    // Disabling alone would leave the choice standing; taking the selection away makes sure that
    // no service value is shown.
    selectButton(serviceGroup_, std::nullopt);
    for (int n = 0; n < 2; ++n) {
        for (QCheckBox* box : incomingBoxes_[n]) {
            box->setEnabled(false);
            box->setChecked(false);
        }
    }
    for (int column = 0; column < portColumnCount; ++column) {
        outgoingFrames_[column]->setEnabled(false);
        for (QAbstractButton* option : outgoingGroups_[column]->buttons())
            option->setEnabled(false);
        selectButton(outgoingGroups_[column], std::nullopt);
    }
    for (QLabel* label : iNumberLabels_)
        label->setEnabled(false);
    // Goes over all three boxes; for the third this repeats what is already done and changes
    // nothing.
    for (QLineEdit* box : numberBoxes_) {
        setTextFromProgram(box, QString());
        box->setEnabled(false);
    }
    note_->setEnabled(false);
    for (QFrame* line : bracketLines_) {
        // The lines are coloured by hand because they are not disabled. Setting the role without
        // naming a colour group changes it for the active, inactive and disabled states alike.
        QPalette palette = line->palette();
        palette.setColor(QPalette::WindowText, greyedLine);
        line->setPalette(palette);
    }
}

// The screen passes itself as the source of the values and returns the result unchanged.
bool PortCommonScreen::writeSettings(link::AtExchange& exchange, settings::DeviceSettings& settings)
{
    return WritePortCommonSettings(exchange, settings, *this);
}

// The number is the button's id, not its row: the top row gives 1.
std::optional<int> PortCommonScreen::notificationButton(int column) const
{
    return selectedButton(notificationGroups_[column]);
}

// Empty as long as the box is partially ticked, which ends with the first click.
std::optional<bool> PortCommonScreen::acceptanceTicked(AcceptanceFrame frame, int column) const
{
    return tickOf(acceptanceBoxes_[static_cast<int>(frame)][column]);
}

std::optional<int> PortCommonScreen::serviceButton() const
{
    return selectedButton(serviceGroup_);
}

// Index 0 is the first number. Disabled boxes are read too; the switch-off functions have unticked
// them, so they count as false.
INumberTicks PortCommonScreen::shownTicks(int column) const
{
    return {incomingBoxes_[0][column]->isChecked(), incomingBoxes_[1][column]->isChecked(),
            incomingBoxes_[2][column]->isChecked()};
}

// Empty means that the entry was not wholly shown and the ticks are as they were loaded. With
// {true, false, false} kept, an untouched column gives nothing, while ticking the second number
// gives {true, true, false}. Going back to the loaded ticks gives nothing again.
std::optional<INumberTicks> PortCommonScreen::incomingNumbers(int column) const
{
    const INumberTicks ticks = shownTicks(column);
    // An empty optional never equals a value, so a column for which nothing was kept always
    // reports its ticks.
    if (keptIncoming_[column] == ticks)
        return std::nullopt;
    return ticks;
}

std::optional<int> PortCommonScreen::outgoingButton(int column) const
{
    return selectedButton(outgoingGroups_[column]);
}

// The number must be 1 to 3, as it is used less one as an index without a check. False for number
// 3 below ROM 1.60 and for all three below 1.50.
bool PortCommonScreen::numberEnabled(int number) const
{
    return numberBoxes_[number - 1]->isEnabled();
}

// Takes 1 to 3 as numberEnabled does. A switched-off box has been emptied, so ask numberEnabled
// first to tell it from a number the user left blank.
QString PortCommonScreen::numberText(int number) const
{
    return numberBoxes_[number - 1]->text();
}

} // namespace ravonel::screens
