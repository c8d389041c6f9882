// What PelmonB's two pop-up windows do with each object on their ticks, by type code: the value
// refresh (window A reads packed bits from the Device table only and leaves the shapes'
// acknowledged flags and the data objects' flags alone; window B refreshes as the view does, with
// buttons bound to a colour), and the redraw (window A leaves packed shapes alone). The value
// displays and switches take the colour under them just before their redraw (popup_tick.h).
#pragma once

#include "station/core/station_tables.h"
#include "station/objects/tick_table.h"

namespace dcs::station::pelmonb {

enum class PelmonPopupKind {
    ViewA,   // CPopupViewDlg, display only
    ActionB, // CPopupActionDlg
};

// The view's block-bit look-up: bit `bit` of the live value of the first counted entry of the
// block's kind table with that station, kind and number; when none matches, that bit of the block
// number itself. 0 for a bit outside 0..31.
int PelmonBlockBit(const StationTables& tables, int station, int kind, int blockNumber, int bit);
// Window A's look-up: the same over the Device table (kind 0) only, so that another kind always
// takes the bit of the block number.
int DeviceTableBit(const StationTables& tables, int station, int kind, int blockNumber, int bit);

// The table of a window kind: 2, 4, 6, 10 filled shapes, 14 clock, 15 data, 16 bar, 24 group,
// 26 switch, 27 pointer, and in window B also 20 button. Other kinds are not animated.
const TickTable& PelmonPopupTickTable(PelmonPopupKind kind);

} // namespace dcs::station::pelmonb
