// The faces of the transfer function blocks: CCtf1 draws its rational function from the two
// coefficient lists (the gain in front when it is not 1, powers of s as small raised numbers),
// CCtf2 the letters K over (TS+1) with a small n for orders other than 1.
#pragma once

#include "diagram/model/qv_obj.h"
#include "platform/draw/draw_context.h"

#include <string>

namespace dcs::diagram {

void DrawCtf1Face(DrawContext& dc, const CQvObj& block, const std::string& denominatorText,
                  const std::string& numeratorText, double gain);
void DrawCtf2Face(DrawContext& dc, const CQvObj& block, int order);

} // namespace dcs::diagram
