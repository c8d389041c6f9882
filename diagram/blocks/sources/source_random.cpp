/*
 * Sets up the random source, exchanges its two limits, upper first, and draws its picture.
 */
#include "diagram/blocks/sources/source_random.h"

#include "diagram/blocks/sources/source_faces.h"

namespace dcs::diagram {

DCS_IMPLEMENT_BLOCK(CSourceRandom)

CSourceRandom::CSourceRandom(const CRect& rect) : CTemplateBlock(rect)
{
    InitBlock(runfile::TypeCode::RANDOM, 1);
}

void CSourceRandom::ExchangeParams(CArchive& ar) { ar.ExchangeAll(m_upperLimit, m_lowerLimit); }

void CSourceRandom::DrawFace(const BlockFace& face) const
{
    face.Lines({{6, 6}, {6, 24}});
    face.Lines({{6, 15}, {35, 15}});
    // A fixed zigzag, at most 6 units either side of the axis at 15.
    face.Lines({{6, 15}, {10, 11}, {12, 13}, {16, 9}, {28, 21}, {34, 15}});
}

} // namespace dcs::diagram
