#pragma once
#include "screens/page_table.h"

// The tables of the settings pages, in the order their registers are written.
namespace ravonel::screens {

// Ana_A, Ana_B: the eleven option registers of TEL port 1 or 2, then its own address.
PageTable telPortTable(int port);
// Tan_A, Tan_B: the speed dial rows 00 to 19 of TEL port 1 or 2.
PageTable speedDialTable(int port);
// CommDat: the notifications C1, C2, C0 stored before the first command and
// sent data port first; $A6, $B6, $N6, $A5, $B5, $N5; from ROM 1.50 $E0,
// $A22, $B22, $N22, $A21, $B21, $N21, $E1, $E2 and (from 1.60) $E3.
PageTable portCommonTable();
// TEL12Comm: $D2, $D3, then (from ROM 1.10) $D11, $D5, $D6, $D8, $D7, $Z5,
// $Y0 to $Y2, $Z0 to $Z2.
PageTable telCommonTable();
// Data_1: $N9, &D, #Z, then (from ROM 1.10) $M1 and $M3 (both taken from the
// throughput BOD buttons before $M1 goes out), $M2, $M4, $M5, $M6, $M7.
PageTable dataPortTable();

// The port-common page's columns stand TEL1, TEL2, data port; the port
// index of a column (0 data port, 1 TEL1, 2 TEL2).
int portOfColumn(int column);
inline constexpr int portColumnCount = 3;

} // namespace ravonel::screens
