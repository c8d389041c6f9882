// What a station window keeps of the texts its displays showed while their station was off line:
// the window is ticked on line, off line for a few ticks and on line again, then compared with a
// window opened on line, which shows the picture and the on-line texts alone.
#pragma once

#include "station/objects/testing/canvas_difference.h"

#include <cstdint>

namespace dcs::station::test {

// The ticks a window's station stays off line: the first draws the off-line texts, the others draw
// them again over what the first left.
constexpr int kOffLineTicks = 3;

struct OffLineMarks {
    PixelDifference offLine; // the off-line drawing against the fresh window: must differ
    PixelDifference left;    // back on line against the fresh window: must not
};

// `online` is the station's on-line flag in the tables the windows read; `open` gives a window
// (a pointer-like with Canvas()) and `tick(window)` runs its refresh once.
template <class Open, class Tick>
OffLineMarks MarksOfTheOffLineTexts(std::int32_t& online, Open open, Tick tick)
{
    online = 1;
    auto w = open();
    tick(*w);
    online = 0;
    for (int i = 0; i < kOffLineTicks; ++i)
        tick(*w);
    const QImage offLine = w->Canvas().Image().copy();
    online = 1;
    tick(*w);
    auto fresh = open();
    tick(*fresh);
    const QImage& reference = fresh->Canvas().Image();
    return {DifferingPixels(offLine, reference), DifferingPixels(w->Canvas().Image(), reference)};
}

} // namespace dcs::station::test
