#include "display/display_menu.h"
#include "widgets/font_fit.h"
#include "widgets/form_builder.h"
#include "widgets/plain_controls.h"
#include "shell/window_entry.h"
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace ravonel::display {

namespace {
// Where the menu's buttons stand; the windows they open are in the window
// table. "戻る" (Command4) opens nothing and closes the menu.
struct ButtonPlace {
    const char* name;
    const char* caption;
    int row;
    int column;
};
constexpr ButtonPlace buttonTable[] = {
    {"Command2", QT_TRANSLATE_NOOP("ravonel::display::DisplayMenu", "通信料金"), 0, 0},
    {"Command3", QT_TRANSLATE_NOOP("ravonel::display::DisplayMenu", "通信記録"), 1, 0},
    {"Command1", QT_TRANSLATE_NOOP("ravonel::display::DisplayMenu", "製品情報"), 2, 0},
    {"Command4", QT_TRANSLATE_NOOP("ravonel::display::DisplayMenu", "戻る"), 0, 1},
};

constexpr double headingPointSize = 18;
constexpr double buttonPointSize = 14.25;
constexpr QSize buttonSize(220, 44);
} // namespace

DisplayMenu::DisplayMenu(shell::AppContext& context, const shell::ScreenTraits& traits, QWidget* menu) : Screen(context, traits, menu)
{
    auto* layout = new QVBoxLayout(body());
    layout->setContentsMargins(32, 12, 32, 20);
    layout->setSpacing(6);
    for (auto [name, text] : {std::pair{"Label1", tr("各種データ表示")}, std::pair{"Label2", tr("選択メニュー")}}) {
        QLabel* label = widgets::makeLabel(QString::fromLatin1(name), text);
        widgets::setPointSize(label, headingPointSize);
        layout->addWidget(label);
    }
    layout->addStretch(1);

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(40);
    grid->setVerticalSpacing(14);
    for (const ButtonPlace& place : buttonTable) {
        QPushButton* button = widgets::makeButton(QString::fromLatin1(place.name), tr(place.caption));
        widgets::setPointSize(button, buttonPointSize);
        button->setFixedSize(buttonSize);
        grid->addWidget(button, place.row, place.column);
        const QString name = button->objectName();
        if (name == QLatin1String("Command4"))
            connect(button, &QPushButton::clicked, this, &QWidget::close);
        else
            connect(button, &QPushButton::clicked, this, [this, name] { openWindowOf(name); });
    }
    layout->addLayout(grid);
    layout->setAlignment(grid, Qt::AlignHCenter);
    layout->addStretch(1);
}

void DisplayMenu::openWindowOf(const QString& buttonName)
{
    shell::openWindowOf(context(), this, buttonName);
}

} // namespace ravonel::display
