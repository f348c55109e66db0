#include "app/program_icon.h"

// The resources of a static library are registered by hand, outside any
// namespace.
static void initIconResource()
{
    Q_INIT_RESOURCE(icon);
}

namespace ravonel::app {

QIcon programIcon()
{
    initIconResource();
    // The bitmaps only: drawing the SVG would need Qt's SVG plugin.
    QIcon icon;
    icon.addFile(QStringLiteral(":/icons/ravonel-setup-48.png"), QSize(48, 48));
    icon.addFile(QStringLiteral(":/icons/ravonel-setup-128.png"), QSize(128, 128));
    return icon;
}

} // namespace ravonel::app
