// What the faces of the control blocks share beyond the common face helpers: a word written one
// letter under the other, "I" a little to the right.
#pragma once

#include "diagram/blocks/common/block_face.h"

#include <string_view>

namespace dcs::diagram {

// The letters of `word` in Arial 15 at x = left + dx (an "I" at left + dxOfI), the first at
// top + firstDy, each next 15 units lower.
void DrawLetterColumn(DrawContext& dc, const CQvObj& block, std::string_view word, int dx, int dxOfI, int firstDy);

} // namespace dcs::diagram
