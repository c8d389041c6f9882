// How the terminals and connectors draw themselves: without the common block frame, each with its
// own symbol (the terminals' triangle, the page connectors' circle or hexagon, the return points'
// square or diamond, the station connectors' capsule or hexagon), their pins, their partners and
// their labels.
#pragma once

#include "diagram/model/qv_obj.h"

#include <string>

namespace dcs {
class DrawContext;
}

namespace dcs::diagram {

struct NetInputCopies;

// The point terminals (types 20 to 26): marker triangle, kind text at (left + kindX, top - 10),
// the bound point's tag while point names are shown.
void DrawTerminal(CQvObj& block, DrawContext& dc, const IDiagramView* view, const char* kindText, int kindX,
                  const std::string& pointName);
// The page connectors (31 to 34) and the return-point connectors (95, 96, 102, 103).
void DrawPageConnector(CQvObj& block, DrawContext& dc, const IDiagramView* view);
// The station connectors (27 to 30); the output connectors list the input connectors of the
// project's other diagrams that name them.
void DrawStationConnector(CQvObj& block, DrawContext& dc, const IDiagramView* view);

// The copies of the project's station input connectors that the output connectors' drawing reads
// (the program sets them at start-up; none: no partners drawn).
void UseNetInputCopiesForDrawing(const NetInputCopies* copies);

} // namespace dcs::diagram
