#pragma once
#include "settings/register_catalogue.h"
#include "settings/settings_listing.h"

namespace ravonel::test {

// A listing as "ravonelctl read" prints it for an adapter of this ROM
// version, every number at the lowest value its register takes there and
// every text and address empty unless the caller fills them in settings.
inline QStringList validListing(const QString& romText, float romVersion,
                                settings::DeviceSettings settings = settings::DeviceSettings())
{
    using namespace settings;
    settings.romText = romText;
    settings.romVersion = romVersion;
    settings.productName = QStringLiteral("Ravonel");
    for (int r = 0; r < numberRegCount; ++r) {
        const auto reg = static_cast<NumberReg>(r);
        for (int port = portsOf(reg).first; port <= portsOf(reg).last; ++port)
            settings.number({reg, port}) = static_cast<qint16>(limitsOf({reg, port}, romVersion).min);
    }
    return listSettings(settings);
}

} // namespace ravonel::test
