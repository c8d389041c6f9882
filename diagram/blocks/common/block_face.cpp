/*
 * Draws the texts on a block's face, placed relative to its normalised rectangle. Callers pass
 * single texts, a column of evenly spaced ones, or just the block for its label.
 */
#include "diagram/blocks/common/block_face.h"

#include "diagram/model/qv_rect.h"

#include <string>

namespace dcs::diagram {

namespace {
constexpr const char* kFaceFont = "Arial";
}

CRect FaceRect(const CQvObj& block) { return block.m_rect.Normalized(); }

void DrawFaceTexts(DrawContext& dc, const CQvObj& block, std::span<const FaceText> texts)
{
    const CRect r = FaceRect(block);
    for (const FaceText& t : texts) {
        dc.SetFont(kFaceFont, t.height);
        dc.Text(r.left + t.dx, r.top + t.dy, std::string(t.text));
    }
}

void DrawFaceColumn(DrawContext& dc, const CQvObj& block, const FaceColumn& column)
{
    const CRect r = FaceRect(block);
    dc.SetFont(kFaceFont, column.height);
    int dy = column.firstDy;
    for (std::string_view text : column.texts) {
        dc.Text(r.left + column.dx, r.top + dy, std::string(text));
        // With firstDy -10 and step 15 the rows lie at -10, -25 and -40.
        dy -= column.step;
    }
}

void DrawFaceLabel(DrawContext& dc, const CQvObj& block)
{
    if (block.m_label.empty())
        return;
    const CRect r = FaceRect(block);
    dc.SetFont(kFaceFont, 15);
    // Measured after SetFont, since the width depends on the font. A 40-wide label in a 100-wide
    // block starts at 4 + (100 - 10 - 40) / 2 = 29.
    const int width = dc.TextWidth(block.m_label);
    dc.Text(r.left + 4 + (r.right - r.left - 10 - width) / 2, CaptionTop(dc, block), block.m_label);
}

} // namespace dcs::diagram
