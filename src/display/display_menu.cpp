#include "display/display_menu.h"
#include "display/charges_screen.h"
#include "display/log_screen.h"
#include "display/product_info_screen.h"
#include "widgets/font_fit.h"
#include "widgets/form_builder.h"
#include "widgets/plain_controls.h"
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace ravonel::display {

namespace {
using Factory = shell::Screen* (*)(shell::AppContext&, QWidget*);

template <typename S>
shell::Screen* create(shell::AppContext& context, QWidget* menu)
{
    return new S(context, menu);
}

// The menu's buttons: where each stands and the screen it opens; "戻る"
// (Command4) opens nothing and closes the menu.
struct ButtonPlace {
    const char* name;
    const char* caption;
    int row;
    int column;
    Factory opens;
};
constexpr ButtonPlace buttonTable[] = {
    {"Command2", "通信料金", 0, 0, &create<ChargesScreen>},
    {"Command3", "通信記録", 1, 0, &create<LogScreen>},
    {"Command1", "製品情報", 2, 0, &create<ProductInfoScreen>},
    {"Command4", "戻る", 0, 1, nullptr},
};

constexpr double headingPointSize = 18;
constexpr double buttonPointSize = 14.25;
constexpr QSize buttonSize(220, 44);
} // namespace

shell::ScreenTraits DisplayMenu::traits()
{
    return {QStringLiteral("Dsp_Main"), QStringLiteral("各種データ表示"), QStringLiteral("HELP_DSP_MAIN"), 6, false};
}

DisplayMenu::DisplayMenu(shell::AppContext& context, QWidget* menu) : Screen(context, traits(), menu)
{
    auto* layout = new QVBoxLayout(body());
    layout->setContentsMargins(32, 12, 32, 20);
    layout->setSpacing(6);
    for (auto [name, text] : {std::pair{"Label1", "各種データ表示"}, std::pair{"Label2", "選択メニュー"}}) {
        QLabel* label = widgets::makeLabel(QString::fromLatin1(name), QString::fromUtf8(text));
        widgets::setPointSize(label, headingPointSize);
        layout->addWidget(label);
    }
    layout->addStretch(1);

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(40);
    grid->setVerticalSpacing(14);
    for (const ButtonPlace& place : buttonTable) {
        QPushButton* button = widgets::makeButton(QString::fromLatin1(place.name), QString::fromUtf8(place.caption));
        widgets::setPointSize(button, buttonPointSize);
        button->setFixedSize(buttonSize);
        grid->addWidget(button, place.row, place.column);
        const QString name = button->objectName();
        if (place.opens)
            connect(button, &QPushButton::clicked, this, [this, name] { openScreenOf(name); });
        else
            connect(button, &QPushButton::clicked, this, &QWidget::close);
    }
    layout->addLayout(grid);
    layout->setAlignment(grid, Qt::AlignHCenter);
    layout->addStretch(1);
}

void DisplayMenu::openScreenOf(const QString& buttonName)
{
    for (const ButtonPlace& place : buttonTable) {
        if (place.opens && buttonName == QLatin1String(place.name)) {
            place.opens(context(), this)->openFromMenu();
            return;
        }
    }
}

} // namespace ravonel::display
