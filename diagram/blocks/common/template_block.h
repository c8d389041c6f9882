// The block template that the math, nonlinear, source and time blocks follow: the record ground of
// CAnalogBlock (own fields after the common parts of the stored record and the run record, the
// online-change tail) and one face frame. A block's face is drawn after the common block drawing,
// with the block's own pen and brush selected: its symbol, its texts, then its caption centred
// under the block. Symbols are laid out at offsets from the top-left corner of the block's
// rectangle: x to the right of the left edge, depth below the top edge.
#pragma once

#include "diagram/blocks/common/analog_block.h"

#include <initializer_list>
#include <string>

namespace dcs {
class DrawContext;
}

namespace dcs::diagram {

// A point of a symbol: x units right of the block's left edge, `depth` units below its top edge.
struct FaceOffset {
    int x = 0;
    int depth = 0;
};

// The pen of a face at the rectangle of a block (normalised: top above bottom).
class BlockFace {
public:
    BlockFace(DrawContext& dc, const CRect& rect);

    DrawContext& dc() const { return m_dc; }
    int Left() const { return m_rect.left; }
    int Top() const { return m_rect.top; }
    int Right() const { return m_rect.right; }
    int Bottom() const { return m_rect.bottom; }

    CPoint At(FaceOffset o) const { return {m_rect.left + o.x, m_rect.top - o.depth}; }
    // Lines from point to point (one polyline).
    void Lines(std::initializer_list<FaceOffset> points) const;
    // A text in Arial of the given height with its top-left corner at the offset.
    void Text(int height, FaceOffset at, const std::string& text) const;

private:
    DrawContext& m_dc;
    CRect m_rect;
};

// Where the caption stands horizontally: centred between the frame's insets (x = (L + 4) +
// ((R - 6) - w - (L + 4)) / 2), or centred on the full width (x = L + (R - L - w) / 2).
enum class CaptionCentring { BetweenInsets, FullWidth };

class CTemplateBlock : public CAnalogBlock {
public:
    CTemplateBlock() = default;
    explicit CTemplateBlock(const CRect& rect) : CAnalogBlock(rect) {}

    // The common block drawing, then the face: the block's brush (or none) and pen (or none)
    // selected, DrawFace, the caption at y = bottom + 1; pen, brush and font are restored.
    void Draw(DrawContext& dc, const IDiagramView* view) override;

protected:
    // The symbol and texts of the block (default: none).
    virtual void DrawFace(const BlockFace&) const {}
    // Height of the caption's Arial font.
    virtual int CaptionHeight() const { return 15; }
    virtual CaptionCentring CaptionPlace() const { return CaptionCentring::BetweenInsets; }
};

} // namespace dcs::diagram
