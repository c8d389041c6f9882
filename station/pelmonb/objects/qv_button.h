// PelmonB's push button (type code 20): the station's button record (read with the shared reader,
// which knows the records with and without the marker 20041207; a record without it has no face
// colour and shows the grey face), its face in the stored face colour with a raised or sunken edge
// and the centred caption, the tick's repaint on a change of the digital value, and the hit test on
// the device rectangle grown by 1. A button whose colour follows its point is repainted whole in
// the colour its tick drew last, so that a repaint of the window never shows the stored face over
// the point's state.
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
    // The face in the stored face colour (grey for a record without one); with the colour binding
    // on, once the tick has drawn a state, in that state's face colour. The tick's repaint is the
    // station's: only on a change of the digital value, in the face colour of 0 or 1 (the stored
    // face colour for any other value).
    void Draw(DrawContext& dc) override;
    // The caption font's width from the design extent W x H (the font width rule).
    void SetDesignExtent(int width, int height) override
    {
        PelmonObject::SetDesignExtent(width, height);
        ApplyFontWidth(font, width, height);
    }
};

} // namespace dcs::station::pelmonb
