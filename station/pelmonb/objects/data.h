// PelmonB's data value (type code 15): the station's display with PelmonB's rules. One routine is
// both the full repaint and the tick's redraw: text and background colours by five bands over
// their ranges (the stored colours kept where no band holds), the checked stored format or, for a
// time point, hours:minutes:seconds, the unit after it, all that the last drawing left given back
// to the picture (opaque, but what the new text's box in its background covers; nothing at all,
// and nothing drawn, for a text on the picture that repeats its last drawing over an unchanged
// canvas; nothing while the window repaints whole), the font by the width rule, and off line the
// caption stored second in the header. The view's binding refreshes it for the analog kinds and
// TM only.
#pragma once

#include "station/objects/data.h"
#include "station/pelmonb/objects/value_object.h"

namespace dcs::station::pelmonb {

// Whether the binding first sets the good and normal flags to 1 (the view does, its pop-up
// windows do not).
enum class FlagPreset { Preset, Keep };

class CData : public PelmonValueObject<station::CData> {
    DCS_DECLARE_SERIAL(CData)
public:
    void Draw(DrawContext& dc) override { DrawDynamic(dc); }
    void DrawDynamic(DrawContext& dc);
    // The tick redraw's drawing (DrawDynamic), kept for it.
    PaintedText& PlanTickDrawing(DrawContext& dc) override;

    // The binding: for AI, TC, RT, AO, AM and TM points the previous value, the kind, the value
    // (a TM point's time value) and the point record's flags; other kinds keep what they hold.
    void UpdateInputs(const StationInputs& inputs, FlagPreset preset = FlagPreset::Preset);
    // The text of a redraw: the formatted value with its unit, or the caption stored second while
    // off line.
    std::string PelmonText() const;

    int goodFlag = 1;   // the point's quality flag
    int normalFlag = 1; // its not-forced flag
    int statusWord = 0; // its status word

private:
    TextDrawing NextDrawing(DrawContext& dc);
};

} // namespace dcs::station::pelmonb
