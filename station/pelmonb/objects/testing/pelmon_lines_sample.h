// A picture of PelmonB's lines, polylines, groups, texts and bitmaps as the graphics editor stores
// it: banded, dashed, digital and blinking lines, a banded and a moving polyline, a group hidden by
// a digital point, horizontal and vertical Chinese texts (default and stored fonts) and bitmaps
// (static, moving and blinking), read through PelmonB's class set and animated from the points.
#pragma once

#include "graphics/model/object_list.h"

namespace dcs::station::pelmonb::test {

inline constexpr int kLinesSampleWidth = 640;
inline constexpr int kLinesSampleHeight = 400;
inline constexpr Color kLinesSampleBackground = 0x404040;

// The picture's stored bytes read through PelmonB's class set; its live values are those of
// SetPelmonSampleTick.
graphics::DrawObjectList PelmonLinesPicture();

} // namespace dcs::station::pelmonb::test
