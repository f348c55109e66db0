// The layout of the TEL1/TEL2 common page (TEL12Comm).
#include "widgets/window_font.h"
#include "widgets/object_names.h"
#include "widgets/form_builder.h"
#include "screens/settings_page.h"
#include <QAbstractButton>
#include <QButtonGroup>
#include <QComboBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace ravonel::screens {

// TEL12Comm: $D2, $D3, then (from ROM 1.10) $D11, $D5, $D6, $D8, $D7, $Z5,
// $Y0 to $Y2, $Z0 to $Z2.
PageTable telCommonTable(int port);

namespace {

// A frame whose controls stand side by side, or one below the other, with small margins.
QGroupBox* frameFor(SettingsPage& page, const QString& control, QBoxLayout*& row,
                    QBoxLayout::Direction direction = QBoxLayout::LeftToRight)
{
    row = new QBoxLayout(direction);
    row->setSpacing(direction == QBoxLayout::LeftToRight ? 6 : 0);
    return page.frameFor(control, row, {6, 0, 6, 2});
}

QGroupBox* optionFrame(SettingsPage& page, const char* group, QBoxLayout::Direction direction)
{
    QBoxLayout* row = nullptr;
    QGroupBox* frame = frameFor(page, QLatin1String(group), row, direction);
    for (QAbstractButton* button : page.options(QLatin1String(group))->buttons())
        row->addWidget(button);
    row->addStretch(1);
    return frame;
}

// A box wide enough for every digit it takes.
QLineEdit* withRoomForAllDigits(QLineEdit* box)
{
    box->setMinimumWidth(QFontMetrics(widgets::windowFont()).horizontalAdvance(QString(box->maxLength(), u'8')) + 8);
    return box;
}

// The forwarding rows: column headings Label5 to Label7 over the boxes; each
// row's label Label2 to Label4 on a line of its own above its boxes, so that
// the boxes have the window's width for all their digits.
QGroupBox* forwardingFrame(SettingsPage& page)
{
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(1);
    QGroupBox* frame = page.frame(QStringLiteral("FrameForwarding"),
                                  SettingsPage::caption(QT_TRANSLATE_NOOP("SettingsPage", "着信転送　転送元アドレス・転送先アドレス設定")),
                                  grid, {6, 0, 6, 4});
    static constexpr const char* columns[] = {"Text3", "Text4", "Text5"};
    static constexpr const char* rowLabels[] = {QT_TRANSLATE_NOOP("SettingsPage", "契約者回線番号用"),
                                                QT_TRANSLATE_NOOP("SettingsPage", "ﾀﾞｲﾔﾙｲﾝ1/i・ﾅﾝﾊﾞｰ1用"),
                                                QT_TRANSLATE_NOOP("SettingsPage", "ﾀﾞｲﾔﾙｲﾝ2/i・ﾅﾝﾊﾞｰ2用")};
    for (int c = 0; c < int(std::size(columns)); ++c) {
        const QString heading = page.textBox(widgets::indexedName(QLatin1String(columns[c]), 0))->accessibleName();
        QLabel* label = widgets::makeLabel(QStringLiteral("Label%1").arg(5 + c), heading);
        grid->addWidget(label, 0, c);
    }
    for (int row = 0; row < int(std::size(rowLabels)); ++row) {
        const QString rowLabel = SettingsPage::caption(rowLabels[row]);
        QLabel* label = widgets::makeLabel(QStringLiteral("Label%1").arg(2 + row), rowLabel);
        grid->addWidget(label, 1 + 2 * row, 0, 1, int(std::size(columns)));
        for (int c = 0; c < int(std::size(columns)); ++c) {
            QLineEdit* box = withRoomForAllDigits(page.textBox(widgets::indexedName(QLatin1String(columns[c]), row)));
            box->setAccessibleName(box->accessibleName() + u' ' + rowLabel);
            grid->addWidget(box, 2 + 2 * row, c);
            if (c == 0)
                label->setBuddy(box);
        }
    }
    // Room by the digits each column takes.
    for (int c = 0; c < int(std::size(columns)); ++c)
        grid->setColumnStretch(c, page.textBox(widgets::indexedName(QLatin1String(columns[c]), 0))->maxLength());
    return frame;
}

QWidget* layOutTelCommonPage(SettingsPage& page)
{
    // The two settings of the power line stand side by side, the on/off groups one below the other.
    QGroupBox* ringing = optionFrame(page, "Option1", QBoxLayout::LeftToRight);
    QGroupBox* preferred = optionFrame(page, "Option2", QBoxLayout::LeftToRight);
    QGroupBox* threeParty = optionFrame(page, "Option3", QBoxLayout::TopToBottom);
    QGroupBox* transfer = optionFrame(page, "Option4", QBoxLayout::TopToBottom);
    QGroupBox* forwarding = optionFrame(page, "Option5", QBoxLayout::TopToBottom);

    QBoxLayout* timerRow = nullptr;
    QGroupBox* timerFrame = frameFor(page, QStringLiteral("Combo1"), timerRow);
    QLabel* seconds = widgets::makeLabel(QStringLiteral("Label1"), SettingsPage::caption(QT_TRANSLATE_NOOP("SettingsPage", "秒")));
    timerRow->addWidget(page.list(QStringLiteral("Combo1")));
    timerRow->addWidget(seconds);
    timerRow->addStretch(1);

    QBoxLayout* subscriberRow = nullptr;
    QGroupBox* subscriberFrame = frameFor(page, QStringLiteral("Text2"), subscriberRow);
    subscriberRow->addWidget(withRoomForAllDigits(page.textBox(QStringLiteral("Text2"))));

    QBoxLayout* announcementRow = nullptr;
    QGroupBox* announcementFrame = frameFor(page, QStringLiteral("Combo2"), announcementRow);
    announcementRow->addWidget(page.list(QStringLiteral("Combo2")), 1);

    QWidget* forwardingRows = forwardingFrame(page);

    // The port settings on top, the on/off settings with the timer and the
    // subscriber line number below them, then the forwarding rows and, at the
    // bottom, the announcement mode beside the buttons.
    auto* rows = new QVBoxLayout(page.body());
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
    addRow({{preferred, 2}, {ringing, 3}});
    // The timer over the subscriber line number, so that the number's box
    // has the room left beside the on/off groups for all its digits.
    auto* timerAndNumber = new QVBoxLayout;
    timerAndNumber->setSpacing(2);
    timerAndNumber->addWidget(timerFrame);
    timerAndNumber->addWidget(subscriberFrame);
    addRow({{threeParty, 0}, {transfer, 0}, {forwarding, 0}})->addLayout(timerAndNumber, 1);
    rows->addWidget(forwardingRows);
    QHBoxLayout* bottom = addRow({{announcementFrame, 1}});
    for (QPushButton* button : {page.applyButton(), page.cancelButton()})
        bottom->addWidget(button, 0, Qt::AlignBottom);
    return nullptr;
}

} // namespace

extern const PageDesign telCommonPage{&telCommonTable, {"Command2", "Command1", DefaultButton::Cancel}, &layOutTelCommonPage};

} // namespace ravonel::screens
