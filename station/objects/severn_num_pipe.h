// The station's seven-segment digit (type code 50): the digit at its position of the bound value
// (positions 0 to 5 the integer digits from the hundred-thousands down, 6 to 9 the first four
// decimals), lit segments over unlit ones in its cell. A row of them makes a seven-segment number;
// a repaint shows the digit last shown.
#pragma once

#include "graphics/model/severn_num_pipe.h"
#include "station/objects/station_inputs.h"
#include "station/objects/station_object.h"

#include <array>
#include <cstdint>
#include <vector>

namespace dcs::station {

class CSevernNumPipe : public graphics::CSevernNumPipe, public StationObject {
    DCS_DECLARE_SERIAL(CSevernNumPipe)
public:
    CSevernNumPipe() = default;

    // The digit last shown, and its handles when selected.
    void Draw(DrawContext& dc) override;

    void UpdateInputs(const StationInputs& inputs);
    // Picks the digit of the value, then draws it.
    void DrawDynamic(DrawContext& dc);

    std::int16_t lastDigit = 0; // shown before the first tick

private:
    void DrawDigit(DrawContext& dc);
};

// The digit at `position` of v; a position outside 0 to 9 gives `last`. Leading positions and
// negative values give 0, never a blank.
int SevenSegmentDigit(double v, int position, int last);

// The seven segments of a digit cell in the order top, upper right, lower right, bottom, lower
// left, upper left, middle.
std::array<std::vector<CPoint>, 7> SevenSegments(const CRect& cell);
// Which segments (bits in the order above) a digit lights; any other digit lights all.
unsigned LitSegments(int digit);

} // namespace dcs::station
