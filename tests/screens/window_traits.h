#pragma once
#include "shell/screen.h"

// The traits the window registry gives the settings pages, for tests that
// make a page without it.
namespace ravonel::test {

inline shell::ScreenTraits portCommonTraits()
{
    return {QStringLiteral("CommDat"), QStringLiteral("ポート共通設定"), QStringLiteral("HELP_COMMDAT"), 2, true};
}

inline shell::ScreenTraits telPortTraits(int port)
{
    if (port == 2)
        return {QStringLiteral("Ana_B"), QStringLiteral("ＴＥＬ２ポート設定"), QStringLiteral("HELP_ANA_B"), 3, true};
    return {QStringLiteral("Ana_A"), QStringLiteral("ＴＥＬ１ポート設定"), QStringLiteral("HELP_ANA_A"), 3, true};
}

inline shell::ScreenTraits speedDialTraits(int port)
{
    if (port == 2)
        return {QStringLiteral("Tan_B"), QStringLiteral("短縮ダイヤル（TEL2ﾎﾟｰﾄ）"), QStringLiteral("HELP_TAN"), 4, true};
    return {QStringLiteral("Tan_A"), QStringLiteral("短縮ダイヤル（TEL1ﾎﾟｰﾄ）"), QStringLiteral("HELP_TAN"), 4, true};
}

inline shell::ScreenTraits telCommonTraits()
{
    return {QStringLiteral("TEL12Comm"), QStringLiteral("ＴＥＬ１・２ポート共通設定"), QStringLiteral("HELP_TEL12COMM"), 13,
            true};
}

inline shell::ScreenTraits dataPortTraits()
{
    return {QStringLiteral("Data_1"), QStringLiteral("データポート設定"), QStringLiteral("HELP_DATA_1"), 5, true};
}

} // namespace ravonel::test
