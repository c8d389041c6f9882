// The station's numeric display (type code 15): the bound point's value as text through the
// checked stored format (elapsed-time points as hours:minutes:seconds), with the unit after it,
// text and background colours from five bands each, over an opaque box or transparently; a display
// of a station that is off line shows the point name. Its box follows the text of each redraw,
// which first gives all that the last one left back to the picture (picture_restore.h):
// transparent, with the library picture under it repaired (nothing drawn where the drawing repeats
// the last one over an unchanged canvas); opaque, the new box in the display's background and what
// lay beyond it, unless the drawing repeats the last one. Its full repaint paints nothing (it draws
// on the ticks only).
#pragma once

#include "graphics/model/data_object.h"
#include "station/objects/display_rules.h"
#include "station/objects/painted_area.h"
#include "station/objects/station_inputs.h"
#include "station/objects/station_object.h"

#include <string>

namespace dcs::station {

// The point kind whose values are elapsed seconds, shown as hours:minutes:seconds.
inline constexpr int kElapsedTimeKind = 8;

class CData : public graphics::CData, public StationObject, public TextDisplay {
    DCS_DECLARE_SERIAL(CData)
public:
    CData() = default;

    // The record; after loading, the box is a 10 by 10 square at the text origin.
    void Serialize(CArchive& ar) override;
    void Draw(DrawContext&) override {}

    // The object update: the value and kind of the bound point and whether its station is on line.
    void UpdateInputs(const StationInputs& inputs);
    void DrawDynamic(DrawContext& dc);
    // The redraw of a pop-up action window: the text never on an opaque box, and the library
    // picture `under` (found by the window's tick) repaired under a transparent display.
    void DrawDynamicPopup(DrawContext& dc, const BackgroundPicture& under);

    // The tick redraw's drawing (DrawDynamic), kept for it.
    PaintedText& PlanTickDrawing(DrawContext& dc) override;

    // The colours of the bands for the value, kept where no band holds.
    void ChooseBandColours();
    // The text of a redraw: the value text, or the point name while off line.
    std::string DisplayText() const;
    // The formatted value (or elapsed time) with its unit.
    std::string ValueWithUnit() const;

    int liveKind = 0;   // written by the object update
    bool online = true; // the bound station's on-line flag
    // The library picture under a transparent display (library_pictures.h).
    BackgroundPicture background;
    // What the last redraw left on the canvas; the next one erases it.
    PaintedText painted;

private:
    // The next drawing: the text opaque or not, over the box in the display's background unless
    // the display is transparent.
    TextDrawing NextDrawing(DrawContext& dc, bool opaqueText);
    void DrawValue(DrawContext& dc, const TextDrawing& next, const BackgroundPicture& under);
};

// Elapsed seconds as "h:m:s", each "%d" (the sign in front of a negative value): 3725 -> "1:2:5",
// 3600 -> "0:60:0", -125 -> "-0:2:5".
std::string ElapsedTimeText(double seconds);

} // namespace dcs::station
