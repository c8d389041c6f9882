// PelmonB's hot spot (type code 25): the station's invisible click area, read with the shared
// reader, hit-tested on its device rectangle grown by 1 and never redrawn by the tick.
//
// Where PelmonB's click and command handlers find the record's fields (all inherited):
//   action kind 0..4 `actionKind` (kHotActionKinds; other kinds do nothing), action option
//   `password`, own rectangle `shapeRect`, pop-up rectangle `popupRect`, picture `pictureName`,
//   pop-up window `windowName`, program `program`, outline colour `frameColour`, command text
//   `command.text`, page `command.page`, block kind `command.blockKind`, controller-command flag
//   `operationChoice`, command code `command.code`, buffer lengths `command.commandLength` and
//   `command.releaseLength`, buffers `command.command` and `command.release` (100 bytes each, used
//   bytes `command.CommandFrame()` / `ReleaseFrame()`), module `command.pageBlock`, set-value
//   station, block, kind, page and module `keypad.station`, `keypad.blockNumber`,
//   `keypad.blockType`, `keypad.page`, `keypad.pageBlock`; run-time `windowOpen`, `deviceRect`.
#pragma once

#include "station/objects/hot_spot.h"
#include "station/pelmonb/objects/pelmon_object.h"

namespace dcs::station::pelmonb {

// The action kinds a hot spot carries out at PelmonB: 0 to this.
inline constexpr int kLastHotAction = graphics::action::Keypad;

class CHot : public station::CHot, public PelmonObject {
    DCS_DECLARE_SERIAL(CHot)
public:
    // Slot 5: the own rectangle becomes the device rectangle (the view converts it).
    void OffsetForPaste() override { deviceRect = shapeRect; }
    // Strictly inside the device rectangle grown by 1.
    bool HitTest(int x, int y) override { return HitsDeviceRect(deviceRect, x, y); }
};

} // namespace dcs::station::pelmonb
