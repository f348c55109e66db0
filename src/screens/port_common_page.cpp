// The layout of the port-common page (CommDat): TEL1, TEL2 and the data port
// side by side.
#include "widgets/object_names.h"
#include "widgets/form_builder.h"
#include "widgets/frame_insets.h"
#include "screens/page_tables.h"
#include "screens/settings_page.h"
#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace ravonel::screens {

// CommDat: the notifications C1, C2, C0 stored before the first command and
// sent data port first; $A6, $B6, $N6, $A5, $B5, $N5; from ROM 1.50 $E0,
// $A22, $B22, $N22, $A21, $B21, $N21, $E1, $E2 and (from 1.60) $E3.
PageTable portCommonTable(int port);

namespace {

constexpr int numberCount = 3;
const QColor greyedLine(128, 128, 128);

// QT_TRANSLATE_NOOP only marks a literal for the translation tools and returns it unchanged; the
// lookup happens here. A new caption needs that mark, in the SettingsPage context, to be
// collected.
QString caption(const char* text)
{
    return SettingsPage::caption(text);
}

// The group part goes through QLatin1String, so it must be plain ASCII, unlike the captions.
QString indexed(const char* group, int index)
{
    return widgets::indexedName(QLatin1String(group), index);
}

// A caption-less control is read as its column, a blank, and its row.
QString columnAndRow(int column, const QString& row)
{
    return caption(columnCaption(column)) + u' ' + row;
}

// The binding of a caption-less control, which holds its row, heading and column captions.
const Binding& captionsOf(const SettingsPage& page, const QString& control)
{
    const Binding* binding = page.bindingOf(control);
    Q_ASSERT(binding && binding->heading && binding->column);
    return *binding;
}

// A vertical column of rows that share the height equally, so that rows of
// the same count beside it stand level with them.
QVBoxLayout* equalRows()
{
    // Made without a parent, so the caller has to install it in a frame or add it to another
    // layout. The equal heights come from the stretch of 1 that the callers give each row; without
    // it the rows would take their own heights.
    auto* rows = new QVBoxLayout;
    rows->setSpacing(0);
    return rows;
}

QGroupBox* buildNotification(SettingsPage& page)
{
    auto* columns = new QHBoxLayout;
    columns->setSpacing(6);
    static constexpr const char* groups[portColumnCount] = {"Option3", "Option4", "Option5"};
    const Binding& first = captionsOf(page, QLatin1String(groups[0]));
    QGroupBox* frame = page.frame(QStringLiteral("FrameNotification"), caption(first.heading), columns, {8, 2, 8, 6});
    QVBoxLayout* labels = equalRows();
    const QList<QAbstractButton*> firstColumn = page.options(QLatin1String(groups[0]))->buttons();
    for (int row = 0; row < int(first.rowCaptions.size()); ++row) {
        const int button = page.options(QLatin1String(groups[0]))->id(firstColumn[row]);
        labels->addWidget(
            widgets::makeLabel(QStringLiteral("LabelNotification%1").arg(button), caption(first.rowCaptions[size_t(row)])), 1);
    }
    columns->addLayout(labels);

    for (int column = 0; column < portColumnCount; ++column) {
        const Binding& group = captionsOf(page, QLatin1String(groups[column]));
        QVBoxLayout* rows = equalRows();
        QGroupBox* port = page.frame(indexed("FrameNotification", column), caption(group.column), rows, {6, 0, 6, 2});
        const QList<QAbstractButton*> options = page.options(QLatin1String(groups[column]))->buttons();
        for (int row = 0; row < int(options.size()); ++row) {
            options[row]->setAccessibleName(columnAndRow(column, caption(group.rowCaptions[size_t(row)])));
            rows->addWidget(options[row], 1, Qt::AlignCenter);
        }
        columns->addWidget(port);
        if (column == 0)
            widgets::followFrameInsets(port, [labels](int top, int bottom) { labels->setContentsMargins(0, top, 0, bottom); });
    }
    columns->addStretch(1);
    return frame;
}

// Places one check box for each port column. The boxes argument is the group name they share, to
// which the column index is added.
QGroupBox* buildAcceptance(SettingsPage& page, const char* frameName, const char* boxes)
{
    auto* rows = new QVBoxLayout;
    rows->setSpacing(0);
    // The frame is asked for by the name of its first box and only then gets its own object name.
    QGroupBox* frame = page.frameFor(indexed(boxes, 0), rows, {8, 0, 8, 4});
    frame->setObjectName(QLatin1String(frameName));
    for (int column = 0; column < portColumnCount; ++column)
        rows->addWidget(page.checkBox(indexed(boxes, column)));
    return frame;
}

QGroupBox* buildINumber(SettingsPage& page)
{
    auto* outer = new QVBoxLayout;
    outer->setSpacing(2);
    QGroupBox* iNumberFrame = page.frameFor(QStringLiteral("Option6"), outer, {8, 0, 8, 4});
    iNumberFrame->setObjectName(QStringLiteral("Frame16"));

    auto* serviceRow = new QHBoxLayout;
    serviceRow->setSpacing(12);
    for (QAbstractButton* option : page.options(QStringLiteral("Option6"))->buttons())
        serviceRow->addWidget(option);
    serviceRow->addStretch(1);
    outer->addLayout(serviceRow);

    auto label = [](const QString& name, const QString& text, Qt::Alignment alignment) {
        QLabel* made = widgets::makeLabel(name, text);
        made->setAlignment(alignment);
        return made;
    };

    // The numbers' table: the labels and text boxes, the incoming check
    // boxes under their port columns, then the outgoing-number frames, each
    // row level across all of them.
    auto* table = new QGridLayout;
    table->setVerticalSpacing(0);
    table->setHorizontalSpacing(6);
    constexpr int headerRow = 0, columnRow = 1, firstNumberRow = 2, firstCheckColumn = 2;
    static constexpr const char* numberLabelNames[numberCount] = {"Label1", "Label2", "Label13"};
    // The numbers' labels and heading, as their text boxes' bindings hold them.
    auto numberLabel = [&page](int n) {
        const Binding* binding = page.bindingOf(indexed("Text1", n));
        Q_ASSERT(binding && binding->rowCaptions.size() == 1 && binding->heading);
        return binding;
    };
    std::array<QLabel*, numberCount> rowLabels{};
    for (int n = 0; n < 2; ++n)
        rowLabels[n] = label(QLatin1String(numberLabelNames[n]), caption(numberLabel(n)->rowCaptions[0]),
                             Qt::AlignLeft | Qt::AlignVCenter);
    table->addWidget(label(QStringLiteral("Label3"), caption(numberLabel(0)->heading), Qt::AlignCenter), headerRow, 1);
    for (int column = 0; column < portColumnCount; ++column) {
        table->addWidget(label(QStringLiteral("Label%1").arg(4 + column), caption(columnCaption(column)), Qt::AlignHCenter | Qt::AlignTop),
                         columnRow, firstCheckColumn + column);
    }
    static constexpr const char* incomingBoxes[numberCount] = {"Check3", "Check4", "Check5"};
    static constexpr const char* outgoingGroups[portColumnCount] = {"Option7", "Option8", "Option9"};
    const QString incomingCaption = caption(captionsOf(page, indexed(incomingBoxes[0], 0)).heading);
    table->addWidget(label(QStringLiteral("Label7"), incomingCaption, Qt::AlignCenter), headerRow, firstCheckColumn, 1,
                     portColumnCount);
    QLabel* outgoingCaption =
        label(QStringLiteral("Label8"), caption(captionsOf(page, QLatin1String(outgoingGroups[0])).heading), Qt::AlignCenter);
    rowLabels[2] = label(QLatin1String(numberLabelNames[2]), caption(numberLabel(2)->rowCaptions[0]),
                         Qt::AlignLeft | Qt::AlignVCenter);

    for (int n = 0; n < numberCount; ++n) {
        const int row = firstNumberRow + n;
        QLineEdit* box = page.textBox(indexed("Text1", n));
        rowLabels[n]->setBuddy(box);
        table->addWidget(rowLabels[n], row, 0);
        table->addWidget(box, row, 1, Qt::AlignVCenter);
        for (int column = 0; column < portColumnCount; ++column) {
            QCheckBox* check = page.checkBox(indexed(incomingBoxes[n], column));
            check->setAccessibleName(columnAndRow(column, box->accessibleName()));
            check->setAccessibleDescription(incomingCaption);
            table->addWidget(check, row, firstCheckColumn + column, Qt::AlignCenter);
        }
        table->setRowStretch(row, 1);
    }
    table->setColumnStretch(1, 1);

    auto* outgoing = new QVBoxLayout;
    outgoing->setSpacing(0);
    outgoing->addWidget(outgoingCaption);
    auto* frames = new QHBoxLayout;
    frames->setSpacing(4);
    static constexpr const char* outgoingFrames[portColumnCount] = {"Frame14", "Frame13", "Frame12"};
    QGroupBox* firstFrame = nullptr;
    for (int column = 0; column < portColumnCount; ++column) {
        QVBoxLayout* rows = equalRows();
        const Binding& group = captionsOf(page, QLatin1String(outgoingGroups[column]));
        QGroupBox* frame = page.frame(QLatin1String(outgoingFrames[column]), caption(group.column), rows, {6, 0, 6, 2});
        const QList<QAbstractButton*> options = page.options(QLatin1String(outgoingGroups[column]))->buttons();
        for (int n = 0; n < numberCount; ++n) {
            options[n]->setAccessibleName(columnAndRow(column, page.textBox(indexed("Text1", n))->accessibleName()));
            options[n]->setAccessibleDescription(outgoingCaption->text());
            rows->addWidget(options[n], 1, Qt::AlignCenter);
        }
        frames->addWidget(frame);
        firstFrame = firstFrame ? firstFrame : frame;
    }
    outgoing->addLayout(frames, 1);
    widgets::followFrameInsets(firstFrame, [table](int top, int bottom) {
        table->setRowMinimumHeight(columnRow, top);
        const QMargins m = table->contentsMargins();
        table->setContentsMargins(m.left(), m.top(), m.right(), bottom);
    });

    auto* numbers = new QHBoxLayout;
    numbers->setSpacing(10);
    numbers->addLayout(table, 1);
    numbers->addLayout(outgoing);
    outer->addLayout(numbers, 1);
    return iNumberFrame;
}

// A horizontal line is a fixed stub of 6 by 1 pixels; a vertical one is fixed only in width, so
// that it can grow with its layout.
QFrame* makeLine(const char* name, QFrame::Shape shape)
{
    auto* line = new QFrame;
    line->setObjectName(QLatin1String(name));
    line->setFrameShape(shape);
    line->setFrameShadow(QFrame::Plain);
    line->setLineWidth(1);
    if (shape == QFrame::HLine)
        line->setFixedSize(6, 1);
    else
        line->setFixedWidth(1);
    return line;
}

// The note in a bracket on each side: a stub at the top, the upright, a stub at the bottom.
QWidget* buildNote(SettingsPage& page)
{
    const settings::NumberKey service{settings::NumberReg::INumberService};
    auto* holder = new QWidget;
    holder->setObjectName(QStringLiteral("NoteBracket"));
    auto* row = new QHBoxLayout(holder);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    // The references to page and service are good only while buildNote runs, which is enough, as
    // the lambda is not kept.
    auto bracket = [&page, &service](const char* top, const char* upright, const char* bottom, Qt::Alignment side) {
        auto* column = new QVBoxLayout;
        column->setSpacing(0);
        for (const char* name : {top, upright, bottom}) {
            // This compares pointers and not text, which works because the loop goes over the very
            // pointers that were passed in.
            QFrame* line = makeLine(name, name == upright ? QFrame::VLine : QFrame::HLine);
            // Greyed, as the note is, without the i-number part.
            if (!page.hasRegister(service)) {
                QPalette palette = line->palette();
                palette.setColor(QPalette::WindowText, greyedLine);
                line->setPalette(palette);
            }
            // Only the upright stretches. The alignment is horizontal only, so the upright still
            // fills the height, and it puts the three pieces flush on the outer edge to form the
            // bracket.
            column->addWidget(line, name == upright ? 1 : 0, side);
        }
        return column;
    };
    QLabel* note = widgets::makeLabel(QStringLiteral("Label12"),
                             caption(QT_TRANSLATE_NOOP("SettingsPage", "・ 発信者番号通知を「通知しない」、「通知する」に設定し、ｉ・ナンバーを「使用する」にした場合、"
                                                                       "必ず各ポートの設定画面で自己アドレスを入力してください。")));
    note->setWordWrap(true);
    // The note is tied to the same register that decides the colour of the lines.
    page.followGate(note, service);
    row->addLayout(bracket("Line2", "Line3", "Line4", Qt::AlignLeft));
    row->addWidget(note, 1);
    row->addLayout(bracket("Line5", "Line6", "Line7", Qt::AlignRight));
    return holder;
}

// Arranges the page's controls inside its body and returns that body.
QWidget* layOutPortCommonPage(SettingsPage& page)
{
    auto* buttonRow = new QHBoxLayout;
    buttonRow->setSpacing(8);
    for (QPushButton* button : {page.applyButton(), page.cancelButton()}) {
        button->setMinimumHeight(28);
        buttonRow->addWidget(button);
    }

    // Left: the notification and the note that concerns it; right: the
    // acceptance frames and the buttons; the i-number part across below.
    auto* left = new QVBoxLayout;
    left->setSpacing(4);
    left->addWidget(buildNotification(page));
    // The stretch gives the note the height that the notification frame leaves over.
    left->addWidget(buildNote(page), 1);
    auto* right = new QVBoxLayout;
    right->setSpacing(2);
    right->addWidget(buildAcceptance(page, "FrameNoSubaddress", "Check1"));
    right->addWidget(buildAcceptance(page, "FrameGlobal", "Check2"));
    right->addStretch(1);
    right->addLayout(buttonRow);

    auto* grid = new QGridLayout(page.body());
    grid->setContentsMargins(6, 2, 6, 4);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(2);
    grid->addLayout(left, 0, 0);
    grid->addLayout(right, 0, 1);
    // Spans both columns, below the left and right parts.
    grid->addWidget(buildINumber(page), 1, 0, 1, 2);
    grid->setColumnStretch(0, 1);
    // The page holds more than its fixed window takes at a large desktop
    // font: the font shrinks until everything shows whole.
    return page.body();
}

} // namespace

// A const at namespace scope is private to its source file unless declared extern, so the keyword
// is what lets other files refer to this design. The layout function is in the unnamed namespace
// and is reached from outside through the pointer stored here.
extern const PageDesign portCommonPage{&portCommonTable, {"Command2", "Command1", DefaultButton::Cancel}, &layOutPortCommonPage};

} // namespace ravonel::screens
