// The colours of the editor's two colour choosers and what a palette pick does to an object: the
// 228 cells of the palette window "调色板" (a grey column and the 216 colours whose red, green and
// blue are multiples of 51), the seventeen entries of the colour combo box, and the colours an
// object takes by its type code.
#pragma once

#include "graphics/model/combo_colours.h"
#include "graphics/model/draw_object.h"

#include <array>
#include <functional>

namespace dcs::graphics {

// --- palette window ---------------------------------------------------------------------------
inline constexpr int kPaletteCellSize = 10;
inline constexpr int kPaletteColumns = 19;
inline constexpr int kPaletteRows = 12;
inline constexpr int kPaletteMargin = 2; // the cell area starts 2 pixels inside the client area
inline constexpr int kPaletteGridWidth = 200;
inline constexpr int kPaletteGridHeight = 120;
inline constexpr CRect kPaletteFillSwatch{212, 20, 232, 40};
inline constexpr CRect kPaletteForeSwatch{202, 10, 222, 30};
// The client area of the window: the cell area and the swatches with the margin around them.
inline constexpr int kPaletteClientWidth = 236;
inline constexpr int kPaletteClientHeight = kPaletteGridHeight + 2 * kPaletteMargin;

// The colour of the cell in `column` (0 grey, 1 to 18 colours) and `row` (0 to 11).
Color PaletteCellColour(int column, int row);

// --- colour combo box ---------------------------------------------------------------------------
// kComboColours, kAutomaticColourEntry and ComboColours() of graphics/model/combo_colours.h.

// --- palette pick -------------------------------------------------------------------------------
// Gives the object the palette's colours by its type code: the foreground as line colour (lines,
// outline shapes, polylines), line and fill colour (filled shapes and the 3D shape), text and
// background colour (texts), or as the dynamic objects register. False when the code takes none.
bool ApplyPaletteColours(CDraw& object, Color foreground, Color fill);
using PaletteApplier = std::function<bool(CDraw& object, Color foreground, Color fill)>;
// The dynamic objects (clock, data, switch, button, pointer) register how they take the colours.
void RegisterPaletteApplier(int typeCode, PaletteApplier applier);

} // namespace dcs::graphics
