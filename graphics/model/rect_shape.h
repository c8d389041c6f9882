// RectShape: the shared bodies of the picture objects that keep their own rectangle (`shapeRect`)
// and hold `position` equal to it: four corner handles with 5 x 5 squares, the hit test of the
// rectangle grown by 5, moves, paste offset, corner reshaping and the dotted feedback. The classes
// differ only in their paste offset (+30 or, for outline shapes, +100) and in whether BeginMove
// first copies `shapeRect` into `position`.
#pragma once

#include "graphics/model/draw_object.h"

namespace dcs::graphics {

class RectShape : public CDraw {
public:
    void OffsetForPaste() override;
    int GetHandleCount() override;
    CPoint GetHandle(int n) override;
    CRect GetHandleRect(int n) override;
    int HitTestHandle(int x, int y) override;
    void MoveHandleTo(int n, int x, int y) override;
    bool HitTest(int x, int y) override;
    void MoveTo(int x, int y) override;
    CRect BeginMove(int x, int y) override;
    void DrawHandleDrag(DrawContext& dc, int x, int y, int n) override;
    void DrawTracker(DrawContext& dc, const CRect& r) override;
    void MoveBy(int dx, int dy) override;
    void UpdateFromRect() override;

    CRect shapeRect;

protected:
    RectShape(int pasteOffset, bool beginMoveCopiesRect)
        : m_pasteOffset(pasteOffset), m_beginMoveCopiesRect(beginMoveCopiesRect)
    {
    }
    // The quarter turn of a rectangle about its centre: width and height exchanged.
    void TurnRect();
    // The frame of `shapeRect` in a solid pen of width 1 without fill, and the handles when selected:
    // the editor's face of the invisible click areas.
    void DrawFrameFace(DrawContext& dc, Color colour);
    // The rectangle grown by 5: the shared hit test.
    bool HitsGrownRect(int x, int y) const;

private:
    int m_pasteOffset;
    bool m_beginMoveCopiesRect;
};

// r turned a quarter about its centre: (cx - hh, cy - hw, cx + hh, cy + hw) in integer halves.
CRect QuarterTurn(const CRect& r);

} // namespace dcs::graphics
