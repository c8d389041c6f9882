/*
 * Sets up the square wave source, moves its three fields through the archive and draws a picture
 * of fixed size that follows neither the parameters nor the block's width.
 */
#include "diagram/blocks/sources/source_squeware.h"

#include "diagram/blocks/sources/source_faces.h"

namespace dcs::diagram {

DCS_IMPLEMENT_BLOCK(CSourceSqueware)

CSourceSqueware::CSourceSqueware(const CRect& rect) : CTemplateBlock(rect)
{
    InitBlock(runfile::TypeCode::SQUEWAVE, 1);
}

void CSourceSqueware::ExchangeParams(CArchive& ar) { ar.ExchangeAll(m_peak, m_trough, m_width); }

void CSourceSqueware::DrawFace(const BlockFace& face) const
{
    DrawSourceAxes(face);
    // Depth counts downwards: 9 is the peak and 21 the trough, each held for 4 units.
    face.Lines({{6, 21}, {10, 21}, {10, 9}, {14, 9}, {14, 21}, {18, 21}, {18, 9}, {22, 9}, {22, 21}, {26, 21},
                {26, 9}, {30, 9}, {30, 21}, {34, 21}});
}

} // namespace dcs::diagram
