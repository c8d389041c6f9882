// What the debug tick repaints: every object of the page shown that is computed (execution class
// other than 3) and every page input connector that took a value, each over its area widened for
// the output values written beside the block.
#pragma once

#include "diagram/model/diagram_editor.h"

#include <vector>

namespace dcs::diagram {

// The object's rectangle in window coordinates widened by 4z on the left, 20z at the top,
// (24n + 5)z + 20z on the right (n: the object's m_partnerRef[0]) and 30z at the bottom, then by z on
// every side, each amount cut toward zero (z: the view's zoom).
DeviceRect DebugRepaintRect(const DiagramEditor& view, const CQvObj& obj);

// The areas one tick repaints: the objects of the page shown other than those of execution class 3,
// in document order, then the fed page input connectors.
std::vector<DeviceRect> DebugTickAreas(const DiagramEditor& view, const std::vector<CQvObj*>& fedConnectors);

} // namespace dcs::diagram
