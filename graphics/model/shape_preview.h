// The pictures of the 3D shape sheet: the preview of page 215 "效果" (the shape kind 1 to 12 in the
// base colour, lit at the light position, the wedges narrowed by the shape position) and the
// blue-white pictures of the twelve buttons of page 213 "外形". Both draw rings and lines with a
// pen of width 2 into an area of W x H pixels whose top-left corner is (0, 0).
#pragma once

#include "platform/draw/draw_context.h"

namespace dcs::graphics {

// The shade f out of m of a colour: each component times f divided by m as unsigned 32-bit
// numbers, cut to 8 bits (an intensity below 0 thus wraps as the stations' pictures have it).
Color PreviewShade(Color base, int f, int m);

// Page 215's preview of `kind` (1 to 12; others draw nothing) with light position `light` and
// shape position `shape` in percent; the wedges first fill their square with `background`.
void Draw3DPreview(DrawContext& dc, int width, int height, int kind, Color base, int light, int shape,
                   Color background);

// The picture of button `index` (0 to 11, kind index + 1) of page 213.
void Draw3DButton(DrawContext& dc, int width, int height, int index);

} // namespace dcs::graphics
