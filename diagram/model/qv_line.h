// CQvLine: a connection line, an orthogonal polyline from an output pin to an input pin,
// possibly through junction points where it branches off another line.
#pragma once

#include "diagram/model/qv_obj.h"

namespace dcs::diagram {

class CQvLine : public CQvObj {
    DCS_DECLARE_SERIAL(CQvLine)
public:
    CQvLine();
    explicit CQvLine(const CRect& rect);

    int GetHandleCount() const override { return m_pointCount; }
    CPoint GetHandle(int n) const override;
    HandleCursor GetHandleCursor(int) const override { return HandleCursor::SizeAll; }
    void Draw(DrawContext& dc, const IDiagramView* view) override;
    void MoveTo(const CRect& rect, IDiagramView* view) override;
    int Intersects(const CRect& rect) const override;
    void MoveHandleTo(int n, CPoint point, IDiagramView* view) override;
    std::shared_ptr<CQvObj> Clone(CDovoDoc* doc) const override;
    void InsertPoint(CPoint point, int index, IDiagramView* view) override;
    void AppendPoint(CPoint point, IDiagramView* view) override;
    // Removes the point at the 0-based index with its junction flag.
    void RemovePoint(int index, IDiagramView* view);
    // Puts in these points with their junction flags (missing flags are 0); the capacity only grows.
    void SetPoints(const std::vector<CPoint>& points, const std::vector<int>& junctions, IDiagramView* view);
    int RecalcBounds(IDiagramView* view) override;

    // Removes inner points that lie on a straight run with both neighbours (junctions stay).
    void RemoveCollinearPoints(int passes = 3);

    CPoint Point(int i) const { return m_points.at(static_cast<std::size_t>(i)); }
    bool IsJunction(int i) const { return m_junctions.at(static_cast<std::size_t>(i)) != 0; }
    void SetJunction(int i, bool on) { m_junctions.at(static_cast<std::size_t>(i)) = on ? 1 : 0; }

private:
    void GrowIfFull();
    void ErasePoint(int index);
    void AfterPointsChanged(IDiagramView* view);
};

} // namespace dcs::diagram
