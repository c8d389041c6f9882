/*
 * Sets up the backlash block, exchanges gap and output level in one fixed order, and draws its two
 * paths on the shared graph.
 */
#include "diagram/blocks/math/non_linearity_gearbl.h"

#include "diagram/blocks/math/math_faces.h"

namespace dcs::diagram {

DCS_IMPLEMENT_BLOCK(CNonLinearityGearbl)

CNonLinearityGearbl::CNonLinearityGearbl(const CRect& rect) : CTemplateBlock(rect)
{
    InitBlock(runfile::TypeCode::GEARBL, 1);
}

void CNonLinearityGearbl::ExchangeParams(CArchive& ar) { ar.ExchangeAll(m_g, m_y); }

void CNonLinearityGearbl::DrawFace(const BlockFace& face) const
{
    // The first path runs right, flat at depth 20 and then up; the second runs left, flat at depth
    // 10 and then down, so direction decides the path.
    DrawCharacteristic(face, {{{6, 20}, {20, 20}, {26, 9}},
                              {{34, 10}, {20, 10}, {14, 21}}});
}

} // namespace dcs::diagram
