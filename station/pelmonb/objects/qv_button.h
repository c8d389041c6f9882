// PelmonB's push button (type code 20): the station's button record (read with the shared reader,
// which knows the records with and without the marker 20041207; a record without it has no face
// colour and shows the grey face), its face in the stored face colour with a raised or sunken edge
// and the centred caption, the tick's repaint on a change of the digital value, and the hit test on
// the device rectangle grown by 1.
//
// Where PelmonB's click and command handlers find the record's fields (all inherited):
//   action kind 0..6 `actionKind`, identity flag `password`, own rectangle `shapeRect`, pop-up
//   rectangle `popupRect`, caption `text`, picture `pictureName`, pop-up window `windowName`,
//   program `program`, command text `command.text`, page `command.page`, block kind
//   `command.blockKind`, controller-command flag `operationChoice`, command code `command.code`,
//   buffer lengths `command.commandLength` and `command.releaseLength`, buffers `command.command`
//   and `command.release` (100 bytes each, used bytes `command.CommandFrame()` /
//   `ReleaseFrame()`), module `command.pageBlock`, confirmation flag `confirm` and text `prompt`,
//   set-value station, block, kind, page and module `keypad.station`, `keypad.blockNumber`,
//   `keypad.blockType`, `keypad.page`, `keypad.pageBlock`, colour binding `colourLink` with
//   `colour0` and `colour1`; run-time `windowOpen`, `pressed` (the pressed frame), `raised`,
//   `lastDrawnState` (-1 at load), `deviceRect`.
#pragma once

#include "station/objects/qv_button.h"
#include "station/pelmonb/objects/pelmon_object.h"

namespace dcs::station::pelmonb {

// The action kinds a button carries out at PelmonB: 0 to this.
inline constexpr int kLastButtonAction = graphics::action::Acknowledge;

class CQVButton : public station::CQVButton, public PelmonObject {
    DCS_DECLARE_SERIAL(CQVButton)
public:
    // Slot 5: the own rectangle becomes the device rectangle (the view converts it).
    void OffsetForPaste() override { deviceRect = shapeRect; }
    // Strictly inside the device rectangle grown by 1.
    bool HitTest(int x, int y) override { return HitsDeviceRect(deviceRect, x, y); }
    // The face in the stored face colour (grey for a record without one).
    void Draw(DrawContext& dc) override;
    // The tick's repaint, only when the digital value changed since the last drawn state: the
    // face of value 0 or 1 (the stored face colour for any other value).
    void DrawDynamic(DrawContext& dc);

    // The design extent whose ratio gives the caption font its width (none: the font's own).
    int extentWidth = 0, extentHeight = 0;

private:
    void DrawFace(DrawContext& dc, Color face);
};

} // namespace dcs::station::pelmonb
