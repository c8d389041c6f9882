// The drawing tools: every mouse and key action on a page goes to the tool of the current shape:
// the selection tool (shape 0: select, move, drag line points, draw lines out of pins, branch
// lines), the line tool (shape 1: finishes, attaches and merges lines) and one block tool per block
// kind (shapes 2 to 110: places a new block). The tools share one state for the whole program.
#pragma once

#include "platform/draw/geometry.h"

#include <vector>

namespace dcs::diagram {

class CQvLine;
class DiagramEditor;

// Shape of the current drawing tool: 0 selection, 1 line, 2 to 110 a block kind.
extern int g_currentShape;

// Drag modes of the selection tool.
enum class DragMode { None = 0, RubberBand = 1, Move = 2, PointDrag = 3 };

// What a release may change of a line: its points, junction marks and the pins at its ends.
struct LineShape {
    std::vector<CPoint> points;
    std::vector<int> junctions;
    int fromBlock = 0, fromPin = 0, toBlock = 0, toPin = 0;
    friend bool operator==(const LineShape&, const LineShape&) = default;
};

// Two copies of a line point that a press put beside it for a drag (indices into the line's points).
struct PointCopies {
    int first = 0, second = 0, original = 0;
};

// A line that a press changed (compared, never followed: the release may have deleted it).
struct ReadiedLine {
    const CQvLine* line = nullptr;
    LineShape before;
    std::vector<PointCopies> copies; // in rising order
};

struct ToolState {
    DragMode dragMode = DragMode::None;
    int dragHandle = 0;       // line point being dragged (from 1), 0 when none
    CPoint downPoint;         // device point of the last button press
    int downFlags = 0;
    CPoint lastPoint;         // last mouse position, device units
    CPoint lastLogical;       // last position on the grid, logical units
    // The line the last press began at a pin or as a branch (compared, never followed: the release
    // may delete it) and the document's modified flag before that press.
    const CQvLine* begunLine = nullptr;
    int changedAtPress = 0;
    // The lines the last press changed for a drag, with their shapes before that press: those whose
    // points it doubled (at a free end, a corner, or every line meeting at a junction), or, for a
    // branch, the line branched off and the lines that share a junction with the branch.
    std::vector<ReadiedLine> readied;
};
extern ToolState g_toolState;

class CDiagramTool {
public:
    explicit CDiagramTool(int shape) : m_shape(shape) {}
    virtual ~CDiagramTool() = default;

    // The tool of a shape number; null when none.
    static CDiagramTool* FindTool(int shape);

    virtual void OnLButtonDown(DiagramEditor& view, int flags, CPoint point);
    virtual void OnLButtonDblClk(DiagramEditor&, int, CPoint) {}
    virtual void OnLButtonUp(DiagramEditor& view, int flags, CPoint point);
    virtual void OnMouseMove(DiagramEditor& view, int flags, CPoint point);
    virtual void OnRButtonDown(DiagramEditor& view, int flags, CPoint point);
    virtual void OnRButtonUp(DiagramEditor& view, int flags, CPoint point);
    virtual void OnKeyDown(DiagramEditor& view, int key, int flags);
    virtual void OnCancel() { g_currentShape = 0; }

    int m_shape;
};

class CSelectTool : public CDiagramTool {
public:
    CSelectTool() : CDiagramTool(0) {}
    void OnLButtonDown(DiagramEditor& view, int flags, CPoint point) override;
    void OnLButtonDblClk(DiagramEditor& view, int flags, CPoint point) override;
    void OnLButtonUp(DiagramEditor& view, int flags, CPoint point) override;
    void OnMouseMove(DiagramEditor& view, int flags, CPoint point) override;
    void OnRButtonDown(DiagramEditor& view, int flags, CPoint point) override;
    void OnRButtonUp(DiagramEditor& view, int flags, CPoint point) override;

    // The end of a drag (also after the right button).
    static void Finish(DiagramEditor& view);
};

class CLineTool : public CDiagramTool {
public:
    CLineTool() : CDiagramTool(1) {}
    void OnLButtonDown(DiagramEditor& view, int flags, CPoint point) override;
    void OnLButtonDblClk(DiagramEditor&, int, CPoint) override {}
    void OnLButtonUp(DiagramEditor& view, int flags, CPoint point) override;
    void OnMouseMove(DiagramEditor& view, int flags, CPoint point) override;
    void OnRButtonUp(DiagramEditor& view, int flags, CPoint point) override;
    void OnKeyDown(DiagramEditor& view, int key, int flags) override;
};

class CBlockTool : public CDiagramTool {
public:
    explicit CBlockTool(int shape) : CDiagramTool(shape) {}
    void OnLButtonDown(DiagramEditor& view, int flags, CPoint point) override;
    void OnLButtonDblClk(DiagramEditor&, int, CPoint) override {}
    void OnLButtonUp(DiagramEditor& view, int flags, CPoint point) override;
    void OnMouseMove(DiagramEditor& view, int flags, CPoint point) override;
};

// The grid: multiples of 5 logical units.
int GridTowardZero(int v);
int GridNearest(int v);

} // namespace dcs::diagram
