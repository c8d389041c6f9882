/*
 * Sets up the sawtooth source, exchanges its three parameters in one fixed order and draws its
 * picture.
 */
#include "diagram/blocks/sources/source_hackle.h"

#include "diagram/blocks/sources/source_faces.h"

namespace dcs::diagram {

DCS_IMPLEMENT_BLOCK(CSourceHackle)

CSourceHackle::CSourceHackle(const CRect& rect) : CTemplateBlock(rect)
{
    InitBlock(runfile::TypeCode::HACKLE, 1);
}

void CSourceHackle::ExchangeParams(CArchive& ar) { ar.ExchangeAll(m_peak, m_trough, m_width); }

void CSourceHackle::DrawFace(const BlockFace& face) const
{
    DrawSourceAxes(face);
    // Each tooth climbs from 21 to 9, then drops upright.
    face.Lines({{6, 21}, {18, 9}, {18, 21}, {30, 9}, {30, 21}});
}

} // namespace dcs::diagram
