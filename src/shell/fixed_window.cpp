/*
 * Sizes the small fixed windows and fills the busy ones with a single label; the size is set last
 * because it depends on the contents.
 */
#include "shell/fixed_window.h"
#include "widgets/twips.h"
#include "widgets/window_scale.h"
#include "widgets/window_font.h"
#include <QDialog>
#include <QLabel>
#include <QVBoxLayout>

namespace ravonel::shell {

void fixSize(QWidget* window, QSize designTwips)
{
    // Width and height are compared separately: a scaled design of 200 x 60 with a size hint of
    // 260 x 40 gives 260 x 60.
    window->setFixedSize(widgets::scaled(widgets::twips(designTwips)).expandedTo(window->sizeHint()));
}

void busyLabel(QDialog* window, const QString& text, QSize designTwips)
{
    widgets::useWindowFont(window);
    auto* label = new QLabel(text, window);
    label->setObjectName(QStringLiteral("Label1"));
    label->setFont(widgets::windowFont(14.25));
    label->setAlignment(Qt::AlignCenter);
    auto* layout = new QVBoxLayout(window);
    layout->setContentsMargins(16, 6, 16, 6);
    layout->addWidget(label);
    fixSize(window, designTwips);
}

} // namespace ravonel::shell
