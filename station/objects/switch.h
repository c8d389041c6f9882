// The station's switch (type code 26): the state of a digital point, or of one bit of a block's
// value word, as one of two texts with their own text and background colours (a state other than
// 0, as before the first tick, shows the text of state 1); the point name while its station is
// off line. Each tick first gives a box as large as the longest of the three texts, and all that
// the last drawing left beyond it, back to the picture (picture_restore.h), but what an opaque
// text then covers; a text on the picture that repeats its last drawing over an unchanged canvas
// draws nothing.
#pragma once

#include "graphics/model/switch_object.h"
#include "station/objects/display_rules.h"
#include "station/objects/painted_area.h"
#include "station/objects/station_inputs.h"
#include "station/objects/station_object.h"

namespace dcs::station {

class CSwitch : public graphics::CSwitch, public StationObject, public TextDisplay {
    DCS_DECLARE_SERIAL(CSwitch)
public:
    CSwitch() { digitalState = -1; }

    // The text of state 0 in the static colours; the box follows the text.
    void Draw(DrawContext& dc) override;
    // The state of the bound digital point (DI, DO, DM; 0 for another kind) or the packed bit, whose
    // station becomes the header's.
    void UpdateInputs(const StationInputs& inputs);
    void DrawDynamic(DrawContext& dc);
    // The redraw of a pop-up action window: the library picture `under` (found by the window's
    // tick) in place of the main picture's.
    void DrawDynamicPopup(DrawContext& dc, const BackgroundPicture& under);

    // The tick redraw's drawing (DrawDynamic), kept for it.
    PaintedText& PlanTickDrawing(DrawContext& dc) override;

    // The text a redraw shows and its colour.
    const std::string& StateText() const;
    Color StateColour() const;

    bool online = true;
    // The library picture under a transparent switch (library_pictures.h).
    BackgroundPicture underlay;
    // What the last drawing left on the canvas; the next redraw erases it.
    PaintedText painted;

private:
    // The next redraw: the state's text and colours, the box of the longest text as the last area.
    TextDrawing NextDrawing(DrawContext& dc);
    void DrawState(DrawContext& dc, const TextDrawing& next, const BackgroundPicture& under);
    // The text drawn and kept; `measured`, its box where it was measured already.
    void DrawText(DrawContext& dc, const std::string& text, const TextLook& look,
                  const std::optional<CRect>& measured = std::nullopt);
};

} // namespace dcs::station
