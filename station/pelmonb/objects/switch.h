// PelmonB's switch text (type code 26): the state of a digital point, or of a packed bit of a
// block's value word, as the text of state 0 or 1 in that state's text and background colours
// (any non-zero state, as the -1 before the first reading, counts as 1); off line the point name
// in the state's colours. Each redraw gives the own rectangle, the extent of the last text, and all
// else that text left back to the picture (but what an opaque text then covers; nothing where the
// drawing repeats the last, and nothing drawn for a text on the picture that repeats it over an
// unchanged canvas), so a shorter text leaves no tail; the rectangle then follows the text.
#pragma once

#include "station/objects/switch.h"
#include "station/pelmonb/objects/value_object.h"

namespace dcs::station::pelmonb {

class CSwitch : public PelmonValueObject<station::CSwitch> {
    DCS_DECLARE_SERIAL(CSwitch)
public:
    // The text of state 0 in the static colours.
    void Draw(DrawContext& dc) override;
    void DrawDynamic(DrawContext& dc);
    // The tick redraw's drawing (DrawDynamic), kept for it.
    PaintedText& PlanTickDrawing(DrawContext& dc) override;
    // The view's binding: link type 0 reads a DI, DO or DM point (other kinds keep the state);
    // link type 1 takes the packed bit, and the packed station becomes the binding's station.
    void UpdateInputs(const StationInputs& inputs);

private:
    // The font by the width rule and the colours of a drawing in the text colour `text`.
    TextLook Look(Color text);
    // The next redraw: the state's text and colours.
    TextDrawing NextDrawing(DrawContext& dc);
    void DrawState(DrawContext& dc, const std::string& shown, const TextLook& look,
                   const std::optional<CRect>& measured = std::nullopt);
};

} // namespace dcs::station::pelmonb
