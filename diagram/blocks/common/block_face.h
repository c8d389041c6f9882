// Drawing the face of a block after the common block drawing: its title and pin names in Arial
// of given heights at offsets from the block's left and top edges (y grows upward, so top - 12
// lies 12 units below the top edge), and its label centred under the block, below the page-block
// label.
#pragma once

#include "diagram/model/qv_obj.h"
#include "platform/draw/draw_context.h"

#include <initializer_list>
#include <span>
#include <string_view>

namespace dcs::diagram {

// One text of a face: at (left + dx, top + dy) in Arial of `height`.
struct FaceText {
    int dx;
    int dy;
    int height;
    std::string_view text;
};

// Texts that stand one under the other: the first at (dx, firstDy), each next `step` lower.
struct FaceColumn {
    int dx;
    int firstDy;
    int step;
    int height;
    std::initializer_list<std::string_view> texts;
};

// The block's rectangle with left < right and top > bottom.
CRect FaceRect(const CQvObj& block);

void DrawFaceTexts(DrawContext& dc, const CQvObj& block, std::span<const FaceText> texts);
void DrawFaceColumn(DrawContext& dc, const CQvObj& block, const FaceColumn& column);

// The block's label text in Arial 15, centred between left + 4 and right - 6 (x = left + 4 +
// (right - left - 10 - width) / 2, truncated toward zero), its top at CaptionTop; nothing when
// empty.
void DrawFaceLabel(DrawContext& dc, const CQvObj& block);

} // namespace dcs::diagram
