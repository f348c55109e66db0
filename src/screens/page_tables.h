#pragma once

// The port-common page's columns (its table and its layout).
namespace ravonel::screens {

// The port-common page's columns stand TEL1, TEL2, data port; the port
// index of a column (0 data port, 1 TEL1, 2 TEL2).
int portOfColumn(int column);
inline constexpr int portColumnCount = 3;

// The caption of a column, "TEL1", "TEL2", "ﾃﾞｰﾀ" (a source text).
const char* columnCaption(int column);

} // namespace ravonel::screens
