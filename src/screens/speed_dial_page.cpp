// The layout of the speed dial pages (Tan_A, Tan_B).
#include "widgets/window_scale.h"
#include "widgets/twips.h"
#include "widgets/object_names.h"
#include "widgets/form_builder.h"
#include "widgets/plain_controls.h"
#include "screens/settings_page.h"
#include "settings/register_catalogue.h"
#include "shell/center_on_screen.h"
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace ravonel::screens {

// Tan_A, Tan_B: the speed dial rows 00 to 19 of TEL port 1 or 2.
PageTable speedDialTable(int port);

namespace {

// The width of the address heading Label2, which differs between the two pages.
constexpr int addressHeadingTwips[] = {1455, 1575};

QWidget* layOutSpeedDialPage(SettingsPage& page)
{
    // The rows: the row number, the address and the subaddress, under the
    // two column headings. Each row is as tall as its text; the grid's thin
    // gaps separate the boxes.
    auto* rows = new QWidget;
    rows->setObjectName(QStringLiteral("Rows"));
    auto* grid = new QGridLayout(rows);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(1);
    grid->setVerticalSpacing(1);

    QLabel* addressHeading = widgets::makeLabel(QStringLiteral("Label2"), SettingsPage::caption(QT_TRANSLATE_NOOP("SettingsPage", "アドレス")));
    addressHeading->setMinimumWidth(widgets::scaled(widgets::twips(addressHeadingTwips[page.port() == 2 ? 1 : 0])));
    grid->addWidget(addressHeading, 0, 1);
    grid->addWidget(widgets::makeLabel(QStringLiteral("Label3"), SettingsPage::caption(QT_TRANSLATE_NOOP("SettingsPage", "サブアドレス"))), 0, 2);

    const int rowCount = settings::rowsOf(settings::AddressReg::SpeedDial).size();
    QList<QLineEdit*> boxes;
    for (int row = 0; row < rowCount; ++row) {
        QLabel* label = widgets::makeLabel(widgets::indexedName(QStringLiteral("Label1"), row),
                                  rowNumber(row));
        QLineEdit* address = page.textBox(widgets::indexedName(QStringLiteral("Text1"), row));
        QLineEdit* subaddress = page.textBox(widgets::indexedName(QStringLiteral("Text2"), row));
        label->setBuddy(address);
        label->setContentsMargins(0, 0, 4, 0);
        grid->addWidget(label, row + 1, 0);
        grid->addWidget(address, row + 1, 1);
        grid->addWidget(subaddress, row + 1, 2);
        boxes << address << subaddress;
    }

    // "全クリア", "登録" and "ｷｬﾝｾﾙ" one below the other at the lower right.
    QPushButton* clearButton = widgets::makeButton(QStringLiteral("Command1"),
                                                   SettingsPage::caption(QT_TRANSLATE_NOOP("SettingsPage", "全クリア")));
    QObject::connect(clearButton, &QPushButton::clicked, &page, [boxes] {
        for (QLineEdit* box : boxes)
            box->clear();
    });
    page.holdWhileWriting(clearButton);
    auto* buttons = new QVBoxLayout;
    buttons->setSpacing(widgets::scaled(widgets::twips(225))); // the gap between the buttons as designed
    buttons->addStretch(1);
    for (QPushButton* button : {clearButton, page.applyButton(), page.cancelButton()})
        buttons->addWidget(button);

    auto* columns = new QHBoxLayout;
    columns->setSpacing(12);
    columns->addWidget(rows, 0, Qt::AlignTop);
    columns->addStretch(1);
    columns->addLayout(buttons);

    // The rule along the top edge, then the rows and the buttons.
    auto* rule = new QFrame;
    rule->setObjectName(QStringLiteral("Line1"));
    rule->setFrameShape(QFrame::HLine);
    rule->setFrameShadow(QFrame::Sunken);
    auto* body = new QVBoxLayout(page.body());
    body->setContentsMargins(0, 0, 0, 0);
    body->setSpacing(2);
    body->addWidget(rule);
    auto* inner = new QVBoxLayout;
    inner->setContentsMargins(16, 0, 12, 8);
    inner->addLayout(columns, 1);
    body->addLayout(inner, 1);
    // A long list in a window of fixed size: the rows' font shrinks when the desktop's is too large.
    return rows;
}

} // namespace

extern const PageDesign speedDialPage{&speedDialTable, {"Command3", "Command2", DefaultButton::None}, &layOutSpeedDialPage};

} // namespace ravonel::screens
