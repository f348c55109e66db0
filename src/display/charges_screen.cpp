/*
 * Shows the yen amounts of three ports in two frames and fills them from the adapter. The
 * constructor builds the widgets and then queues the first read; both that read and a finished
 * clearing go through readAndShow(). The amounts are kept as the adapter sent them and are decoded
 * only when put into a box, so the total is summed from the raw texts. Amounts and boxes are
 * indexed by port digit, while the order on the screen comes from the rows table.
 */
#include "display/charges_screen.h"
#include "shell/message_boxes.h"
#include "widgets/form_builder.h"
#include "widgets/plain_controls.h"
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace ravonel::display {

namespace {
// The rows of both frames, top to bottom, by the port digit they show.
struct RowDesign {
    int port;
    const char* label;
};
// The position in this table is not the port digit: row 0 shows port 1 and row 2 shows port 0.
// QT_TRANSLATE_NOOP only marks the labels; tr() in build() looks them up, so the context named
// here has to match the class.
constexpr RowDesign rows[] = {
    {1, QT_TRANSLATE_NOOP("ravonel::display::ChargesScreen", "ＴＥＬ１ポート")},
    {2, QT_TRANSLATE_NOOP("ravonel::display::ChargesScreen", "ＴＥＬ２ポート")},
    {0, QT_TRANSLATE_NOOP("ravonel::display::ChargesScreen", "データポート")},
};

QLineEdit* makeAmountBox(int number, const QString& accessibleName)
{
    QLineEdit* box = widgets::makeReadOnlyBox(QStringLiteral("Text%1").arg(number), accessibleName);
    box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    box->setText(QStringLiteral("0"));
    // Room for eight digits in the box's own font, plus 10 pixels.
    box->setMinimumWidth(box->fontMetrics().horizontalAdvance(QStringLiteral("00000000")) + 10);
    return box;
}

// One row of a frame: the row label, the box and the unit.
void addRow(QGridLayout* grid, int row, const QString& labelName, const QString& label, QLineEdit* box)
{
    QLabel* rowLabel = widgets::makeLabel(labelName, label);
    rowLabel->setBuddy(box);
    grid->addWidget(rowLabel, row, 0);
    grid->addWidget(box, row, 1);
    grid->addWidget(widgets::makeLabel(labelName + QStringLiteral("_yen"), ChargesScreen::tr("円")), row, 2);
}
} // namespace

ChargesScreen::ChargesScreen(shell::ScreenServices services, shell::AdapterCommands commands, const shell::ScreenTraits& traits,
                             QWidget* menu)
    : ReadingScreen(services, commands, traits, menu)
{
    lastCharges_.fill(QStringLiteral("0"));
    accumulatedCharges_.fill(QStringLiteral("0"));
    // Has to run before readWhenOpened(): the two buttons passed there are null until build() has
    // called makeButtonRow().
    build();
    readWhenOpened({clearButton(), backButton()});
}

void ChargesScreen::build()
{
    const QString lastFrameCaption = tr("直前の料金情報");
    const QString accumulatedFrameCaption = tr("累積料金情報");
    const QString totalLabel = tr("合計");
    QGroupBox* lastFrame = widgets::makeFrame(QStringLiteral("Frame1"), lastFrameCaption);
    QGroupBox* accumulatedFrame = widgets::makeFrame(QStringLiteral("Frame2"), accumulatedFrameCaption);
    auto* lastGrid = new QGridLayout(lastFrame);
    auto* accumulatedGrid = new QGridLayout(accumulatedFrame);
    for (int row = 0; row < int(std::size(rows)); ++row) {
        const int port = rows[row].port;
        const QString label = tr(rows[row].label);
        // Stored by port but named by row: row 0 is port 1, so its boxes are Text1 and Text4, both
        // kept at index 1. Row 2 is port 0, with Text3 and Text6 at index 0.
        lastBoxes_[port] = makeAmountBox(row + 1, lastFrameCaption + u' ' + label);
        accumulatedBoxes_[port] = makeAmountBox(row + 4, accumulatedFrameCaption + u' ' + label);
        addRow(lastGrid, row, QStringLiteral("Label%1").arg(row + 1), label, lastBoxes_[port]);
        addRow(accumulatedGrid, row, QStringLiteral("LabelAccumulated%1").arg(row + 1), label,
               accumulatedBoxes_[port]);
    }
    // The port rows take grid rows 0 to 2, so the rule spans all three columns of row 3 and the
    // total follows in row 4.
    accumulatedGrid->addWidget(widgets::makeRule(QStringLiteral("LineTotal")), 3, 0, 1, 3);
    totalBox_ = makeAmountBox(7, accumulatedFrameCaption + u' ' + totalLabel);
    addRow(accumulatedGrid, 4, QStringLiteral("Label4"), totalLabel, totalBox_);
    for (QGridLayout* grid : {lastGrid, accumulatedGrid}) {
        grid->setColumnStretch(1, 1);
        grid->setHorizontalSpacing(6);
        grid->setContentsMargins(8, 4, 8, 8);
    }
    // The empty row 3 takes up the spare height, which keeps the three rows at the top beside the
    // taller accumulated frame.
    lastGrid->setRowStretch(3, 1);

    QHBoxLayout* buttons = makeButtonRow();
    setDefaultButton(backButton());

    auto* frames = new QHBoxLayout;
    frames->setSpacing(8);
    frames->addWidget(lastFrame, 3);
    frames->addWidget(accumulatedFrame, 2);
    auto* layout = new QVBoxLayout(body());
    layout->setContentsMargins(8, 8, 8, 8);
    layout->addLayout(frames);
    layout->addStretch(1);
    layout->addLayout(buttons);
}

QLineEdit* ChargesScreen::lastBox(int port) const
{
    return lastBoxes_[port];
}

QLineEdit* ChargesScreen::accumulatedBox(int port) const
{
    return accumulatedBoxes_[port];
}

QList<QWidget*> ChargesScreen::amountBoxes() const
{
    QList<QWidget*> boxes(lastBoxes_.begin(), lastBoxes_.end());
    boxes.append(QList<QWidget*>(accumulatedBoxes_.begin(), accumulatedBoxes_.end()));
    boxes.append(totalBox_);
    return boxes;
}

void ChargesScreen::readOnOpen()
{
    readAndShow();
}

void ChargesScreen::readAndShow()
{
    // A failure here ends the whole read, and the boxes keep what they showed. If only the second
    // group of queries fails, the new last charges stay on the screen beside the earlier
    // accumulated charges and total.
    if (!readLastCharges(commands().session.exchange, lastCharges_)) {
        showCommandError();
        return;
    }
    for (int port = 0; port < chargePortCount; ++port)
        lastBox(port)->setText(amountForDisplay(lastCharges_[port]));
    if (!readAccumulatedCharges(commands().session.exchange, accumulatedCharges_)) {
        showCommandError();
        return;
    }
    for (int port = 0; port < chargePortCount; ++port)
        accumulatedBox(port)->setText(amountForDisplay(accumulatedCharges_[port]));
    // Accumulated texts "120", "30" and "0" give the total "150".
    totalBox_->setText(formatTotal(chargeTotal(accumulatedCharges_)));
}

void ChargesScreen::clearInAdapter()
{
    if (!confirmClearing(tr("累積料金情報をｸﾘｱします。")))
        return;
    // Taken only after the confirmation, so a cancelled clearing disables nothing. It lasts until
    // the function returns and thus also covers the read at the end.
    const ClearingHold hold(*this, {clearButton(), backButton()}, amountBoxes());

    // The callback runs after each port that was cleared, so on a failure partway the ports
    // already done show 0 and the others keep their amounts. The total goes to 0 only with the
    // last port of clearOrder, the data port.
    const bool cleared = clearAccumulatedCharges(commands().session.exchange, [this](int port) {
        accumulatedCharges_[port] = QStringLiteral("0");
        accumulatedBox(port)->setText(QStringLiteral("0"));
        if (port == clearOrder.back())
            totalBox_->setText(QStringLiteral("0"));
    });
    if (!cleared) {
        showCommandError();
        return;
    }
    // Replaces the zeros set above with what the adapter now reports.
    readAndShow();
}

} // namespace ravonel::display
