/*
 * Sets up the four-input adder, passes its factors through the archive and draws its face.
 */
#include "diagram/blocks/math/math_add.h"

namespace dcs::diagram {

DCS_IMPLEMENT_BLOCK(CMathAdd)

CMathAdd::CMathAdd(const CRect& rect) : CTemplateBlock(rect) { InitBlock(runfile::TypeCode::ADD, 1); }

// The same call reads and writes, so reordering the factors would misread records already stored.
void CMathAdd::ExchangeParams(CArchive& ar) { ar.ExchangeAll(m_k1, m_k2, m_k3, m_k4); }

void CMathAdd::DrawFace(const BlockFace& face) const
{
    face.Lines({{20, 25}, {31, 25}});
    face.Lines({{25, 20}, {25, 31}});
    face.Text(8, {5, 7}, "AI1");
    face.Text(8, {5, 17}, "AI2");
    face.Text(8, {5, 27}, "AI3");
    face.Text(8, {5, 37}, "AI4");
    face.Text(8, {35, 22}, "AO");
}

} // namespace dcs::diagram
