/*
 * Shows one TEL port's speed dials as a grid of numbered rows with two boxes each, and hands the
 * edited rows to the register write. The constructor fixes the order: the boxes are created, then
 * filled from DeviceSettings, and only then is the font fitted. Box lists, row labels and settings
 * keys share one row index, which keeps them in step. Edits live in the boxes alone until the
 * screen passes itself to WriteSpeedDials, which reads them back row by row.
 */
#include "screens/speed_dial_screen.h"
#include "screens/font_fit.h"
#include "screens/form_builder.h"
#include "screens/program_text.h"
#include "screens/row_text_box.h"
#include "settings/device_settings.h"
#include "settings/register_catalogue.h"
#include "shell/center_on_screen.h"
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace ravonel::screens {

using settings::AddressKey;
using settings::AddressReg;

namespace {

// What differs between the TEL1 and the TEL2 screen besides the port index.
struct PortDesign {
    // A twip is 1/1440 inch, so at 96 dpi 15 twips make a pixel: 1455 is 97 pixels and 1575 is
    // 105.
    int addressHeadingTwips; // the width of Label2
};
constexpr PortDesign portDesigns[] = {{1455}, {1575}};

const PortDesign& portDesign(int port)
{
    Q_ASSERT(port == 1 || port == 2);
    // Port 1 takes entry 0 and port 2 entry 1. Q_ASSERT does nothing in a release build, where
    // another port would get the TEL1 entry.
    return portDesigns[port == 2 ? 1 : 0];
}

const QString addressCaption = QStringLiteral("アドレス");
const QString subaddressCaption = QStringLiteral("サブアドレス");

// The row number as the screen shows it: always two digits.
QString rowLabel(int row)
{
    // Width 2, base 10, filled with zeros: row 7 becomes 07 and row 19 stays 19.
    return QStringLiteral("%1").arg(row, 2, 10, QLatin1Char('0'));
}

} // namespace

SpeedDialScreen::SpeedDialScreen(shell::AppContext& context, const shell::ScreenTraits& traits, int port,
                                 QWidget* menu)
    : RegisterScreen(context, traits, menu, {"Command3", "Command2", DefaultButton::None}), port_(port)
{
    build();
    load();
    // Needs rows_ to exist, so it must follow build; changeEvent repeats it when the font changes
    // later.
    fitFontToArea(rows_, body());
}

void SpeedDialScreen::build()
{
    // The rows: the row number, the address and the subaddress, under the
    // two column headings. Each row is as tall as its text; the grid's thin
    // gaps separate the boxes.
    rows_ = new QWidget;
    rows_->setObjectName(QStringLiteral("Rows"));
    auto* grid = new QGridLayout(rows_);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(1);
    grid->setVerticalSpacing(1);

    QLabel* addressHeading = makeLabel(QStringLiteral("Label2"), addressCaption);
    addressHeading->setMinimumWidth(shell::twips(portDesign(port_).addressHeadingTwips));
    grid->addWidget(addressHeading, 0, 1);
    grid->addWidget(makeLabel(QStringLiteral("Label3"), subaddressCaption), 0, 2);

    // The digit limits come from the register family, not from constants here. The key of row 0
    // stands for the whole list, as one family's limits serve every row.
    const settings::RegisterFamily& family = settings::familyOf(AddressKey{AddressReg::SpeedDial, port_, 0});
    auto makeBox = [](const QString& group, int row, const QString& column, int digits) {
        auto* box = new RowTextBox(digits);
        setUpDigitBox(box, shell::indexedName(group, row), column + u' ' + rowLabel(row), digits);
        return box;
    };
    for (int row = 0; row < speedDialRowCount(); ++row) {
        QLabel* label = makeLabel(shell::indexedName(QStringLiteral("Label1"), row), rowLabel(row));
        QLineEdit* address = makeBox(QStringLiteral("Text1"), row, addressCaption, family.digits);
        QLineEdit* subaddress = makeBox(QStringLiteral("Text2"), row, subaddressCaption, family.subaddressDigits);
        label->setBuddy(address);
        label->setContentsMargins(0, 0, 4, 0);
        grid->addWidget(label, row + 1, 0);
        grid->addWidget(address, row + 1, 1);
        grid->addWidget(subaddress, row + 1, 2);
        // Appending in row order makes the list index equal the row number, which load,
        // checkEntries and the accessors rely on.
        addressBoxes_.append(address);
        subaddressBoxes_.append(subaddress);
    }

    // "全クリア", "登録" and "ｷｬﾝｾﾙ" one below the other at the lower right.
    auto* clearButton = new QPushButton(QStringLiteral("全クリア"));
    clearButton->setObjectName(QStringLiteral("Command1"));
    clearButton->setAccessibleName(clearButton->text());
    clearButton->setAutoDefault(false);
    connect(clearButton, &QPushButton::clicked, this, &SpeedDialScreen::clearAll);
    // The write reads each row only when its turn comes, so a clear in the middle of it would send
    // the remaining rows empty.
    holdWhileWriting(clearButton);
    auto* buttons = new QVBoxLayout;
    buttons->setSpacing(shell::twips(225)); // the gap between the buttons as designed
    buttons->addStretch(1);
    for (QPushButton* button : {clearButton, registerButton(), cancelButton()})
        buttons->addWidget(button);

    auto* columns = new QHBoxLayout;
    columns->setSpacing(12);
    columns->addWidget(rows_, 0, Qt::AlignTop);
    columns->addStretch(1);
    columns->addLayout(buttons);

    // The rule along the top edge, then the rows and the buttons.
    auto* rule = new QFrame;
    rule->setObjectName(QStringLiteral("Line1"));
    rule->setFrameShape(QFrame::HLine);
    rule->setFrameShadow(QFrame::Sunken);
    auto* page = new QVBoxLayout(body());
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(2);
    page->addWidget(rule);
    auto* inner = new QVBoxLayout;
    inner->setContentsMargins(16, 0, 12, 8);
    inner->addLayout(columns, 1);
    page->addLayout(inner, 1);
}

void SpeedDialScreen::load()
{
    const settings::DeviceSettings& settings = context().settings;
    for (int row = 0; row < speedDialRowCount(); ++row) {
        const settings::AddressPair& entry = settings.address(AddressKey{AddressReg::SpeedDial, port_, row});
        setTextFromProgram(addressBoxes_[row], entry.address);
        setTextFromProgram(subaddressBoxes_[row], entry.subaddress);
    }
}

void SpeedDialScreen::clearAll()
{
    // Touches the boxes only; DeviceSettings keeps its rows until they are registered. A fully
    // cleared list passes checkEntries, because a row with both boxes empty is accepted.
    for (int row = 0; row < speedDialRowCount(); ++row) {
        addressBoxes_[row]->clear();
        subaddressBoxes_[row]->clear();
    }
}

bool SpeedDialScreen::checkEntries()
{
    const std::optional<int> faulty = firstRowWithoutAddress(*this);
    if (!faulty)
        return true;
    shell::showInputError(context().messages, this);
    // The row number is also the index of the box that lacks its address, so the user lands where
    // the entry is missing.
    addressBoxes_[*faulty]->setFocus();
    return false;
}

bool SpeedDialScreen::writeSettings(link::AtExchange& exchange, settings::DeviceSettings& settings)
{
    return WriteSpeedDials(exchange, settings, port_, *this);
}

QString SpeedDialScreen::address(int row) const
{
    // Needs a row that exists, unlike addressBox, which returns a null pointer for one out of
    // range.
    return addressBoxes_[row]->text();
}

QString SpeedDialScreen::subaddress(int row) const
{
    return subaddressBoxes_[row]->text();
}

void SpeedDialScreen::changeEvent(QEvent* event)
{
    RegisterScreen::changeEvent(event);
    // rows_ is null until build has started, and a font change before that has nothing to fit.
    if (event->type() == QEvent::FontChange && rows_)
        fitFontToArea(rows_, body());
}

} // namespace ravonel::screens
