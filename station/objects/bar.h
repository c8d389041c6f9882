// The station's bar (type code 16): the bound value clamped to the bar's range (the low end while
// its station is off line) fills the bar from an edge by its share of the range times the fill
// percentage, in the bar colour or the colour of its value band. The tick redraws it only when the
// value moved by at least a thousandth of the range.
#pragma once

#include "graphics/model/bar_object.h"
#include "station/objects/station_inputs.h"
#include "station/objects/station_object.h"

#include <optional>

namespace dcs::station {

class CBar : public graphics::CBar, public StationObject {
    DCS_DECLARE_SERIAL(CBar)
public:
    CBar() = default;

    void Draw(DrawContext& dc) override;
    // Nothing when the value moved by less than 0.001 of the span since the previous sample.
    void DrawDynamic(DrawContext& dc);
    // The previous value keeps the value, then the value takes the bound point's.
    void UpdateInputs(const StationInputs& inputs);

    // The fill colour of the value before clamping: the bar colour or the band colour.
    Color FillColour() const;
    // The value clamped into the range (the low end while off line), written back.
    void Clamp();
    // The filled part for the value; nothing for an empty range. Direction 2 fills downward from
    // the top edge, as the editor shows it.
    std::optional<CRect> FilledRect() const;

    bool online = true;

private:
    void Paint(DrawContext& dc, Color fill);
};

} // namespace dcs::station
