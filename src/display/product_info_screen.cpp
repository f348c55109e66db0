/*
 * Shows two texts from the settings copy in read-only boxes, with a button that closes the screen.
 * Everything happens in the constructor, which keeps no reference to the copy, so a later change
 * to the settings does not appear in a screen already open.
 */
#include "display/product_info_screen.h"
#include "display/adapter_text.h"
#include "settings/device_settings.h"
#include "widgets/window_scale.h"
#include "widgets/font_fit.h"
#include "widgets/form_builder.h"
#include "widgets/plain_controls.h"
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace ravonel::display {

namespace {
constexpr double textPointSize = 14.25;
}

ProductInfoScreen::ProductInfoScreen(shell::ScreenServices services, const settings::DeviceSettings& copy,
                                     const shell::ScreenTraits& traits, QWidget* menu)
    : Screen(services, traits, menu),
      romTextBox_(widgets::makeReadOnlyBox(QStringLiteral("Text1"), tr("バージョン"))),
      productNameBox_(widgets::makeReadOnlyBox(QStringLiteral("Text2"), tr("製品名称")))
{
    QPushButton* back = widgets::makeButton(QStringLiteral("Command1"), tr("戻る"));
    setDefaultButton(back);
    connect(back, &QPushButton::clicked, this, &QWidget::close);

    auto* fields = new QGridLayout;
    fields->setVerticalSpacing(16);
    fields->setHorizontalSpacing(12);
    int row = 0;
    // The label takes its caption from the box's accessible name, so the visible and the
    // accessible wording cannot differ.
    for (auto [labelName, box] : {std::pair{"Label1", romTextBox_}, std::pair{"Label2", productNameBox_}}) {
        QLabel* label = widgets::makeLabel(QString::fromLatin1(labelName), box->accessibleName());
        label->setBuddy(box);
        widgets::setPointSize(label, textPointSize);
        widgets::setPointSize(box, textPointSize);
        fields->addWidget(label, row, 0);
        fields->addWidget(box, row, 1);
        ++row;
    }
    fields->setColumnStretch(1, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    back->setMinimumSize(widgets::scaled(QSize(120, 32)));
    buttons->addWidget(back);

    auto* layout = new QVBoxLayout(body());
    layout->setContentsMargins(24, 24, 24, 16);
    // One part of the spare height goes above the fields and two parts below: of 90 spare pixels,
    // 30 lie above and 60 below.
    layout->addStretch(1);
    layout->addLayout(fields);
    layout->addStretch(2);
    layout->addLayout(buttons);

    romTextBox_->setText(decodeAdapterText(copy.romText));
    productNameBox_->setText(decodeAdapterText(copy.productName));
    // setText() leaves the cursor at the end, which would scroll a text wider than its box to its
    // tail; position 0 shows the beginning.
    romTextBox_->setCursorPosition(0);
    productNameBox_->setCursorPosition(0);
}

} // namespace ravonel::display
