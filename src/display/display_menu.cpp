/*
 * Builds a menu screen of two heading lines above a grid of buttons. The constructor does all the
 * work: shell::makeMenuButtons() supplies the buttons together with their grid places, and this
 * code only sets their font and size and lays them out.
 */
#include "display/display_menu.h"
#include "widgets/font_fit.h"
#include "widgets/form_builder.h"
#include "widgets/plain_controls.h"
#include "widgets/window_scale.h"
#include "shell/window_entry.h"
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace ravonel::display {

namespace {
constexpr double headingPointSize = 18;
constexpr double buttonPointSize = 14.25;
constexpr QSize buttonSize(220, 44);
} // namespace

DisplayMenu::DisplayMenu(shell::AppContext& context, const shell::ScreenTraits& traits, QWidget* menu) : Screen(context.screenServices(), traits, menu)
{
    auto* layout = new QVBoxLayout(body());
    layout->setContentsMargins(32, 12, 32, 20);
    layout->setSpacing(6);
    for (auto [name, text] : {std::pair{"Label1", tr("各種データ表示")}, std::pair{"Label2", tr("選択メニュー")}}) {
        QLabel* label = widgets::makeLabel(QString::fromLatin1(name), text);
        widgets::setPointSize(label, headingPointSize);
        layout->addWidget(label);
    }
    // This stretch and the equal one below the grid share the spare height, so the buttons stay
    // midway between the headings and the lower edge.
    layout->addStretch(1);

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(40);
    grid->setVerticalSpacing(14);
    // The buttons stand where the window table places them.
    for (const shell::PlacedButton& placed : shell::makeMenuButtons(context, this)) {
        widgets::setPointSize(placed.button, buttonPointSize);
        // A fixed size keeps the buttons alike whatever the length of their captions.
        placed.button->setFixedSize(widgets::scaled(buttonSize));
        grid->addWidget(placed.button, placed.place.row, placed.place.column);
    }
    layout->addLayout(grid);
    layout->setAlignment(grid, Qt::AlignHCenter);
    layout->addStretch(1);
}

} // namespace ravonel::display
