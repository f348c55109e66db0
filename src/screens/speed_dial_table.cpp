/*
 * Builds the speed dial table of one port, one binding per register row, each tying an address key
 * to its two text boxes and their captions.
 */
#include "screens/page_table.h"

namespace ravonel::screens {

PageTable speedDialTable(int port)
{
    Q_ASSERT(port == 1 || port == 2);
    PageTable table;
    const settings::IndexRange rows = settings::rowsOf(settings::AddressReg::SpeedDial);
    // The range includes its last row, hence <=. Row 7 yields the boxes Text1_7 and Text2_7.
    for (int row = rows.first; row <= rows.last; ++row) {
        table.push_back({settings::AddressKey{settings::AddressReg::SpeedDial, port, row},
                         Codec::SpeedDialRow,
                         {QStringLiteral("Text1_%1").arg(row), QStringLiteral("Text2_%1").arg(row)},
                         {QT_TRANSLATE_NOOP("SettingsPage", "アドレス"), QT_TRANSLATE_NOOP("SettingsPage", "サブアドレス")}});
    }
    return table;
}

} // namespace ravonel::screens
