/*
 * Sets up the multi-step square wave, whose table has one exchange for the stored record and
 * another, arrays only, for the run record.
 */
#include "diagram/blocks/sources/source_rect.h"

#include "diagram/blocks/sources/source_faces.h"

namespace dcs::diagram {

DCS_IMPLEMENT_BLOCK(CSourceRect)

CSourceRect::CSourceRect(const CRect& rect) : CTemplateBlock(rect)
{
    InitBlock(runfile::TypeCode::RECT, 1);
    m_aoValues[0] = 1.0; // the output shows 1 until the controller reports
}

void CSourceRect::ExchangeParams(CArchive& ar) { m_table.ExchangeStored(ar); }

void CSourceRect::ExchangeRunParams(CArchive& ar) { m_table.ExchangeArrays(ar); }

void CSourceRect::ReadRunParams(CArchive& ar)
{
    // The arrays must be read first, because the texts are rebuilt from them.
    m_table.ExchangeArrays(ar);
    m_table.RebuildTexts();
}

void CSourceRect::DrawFace(const BlockFace& face) const
{
    DrawSourceAxes(face);
    // Two pulses, 5 and 10 units high.
    face.Lines({{6, 21}, {11, 21}, {11, 16}, {16, 16}, {16, 21}, {21, 21}, {21, 11}, {26, 11}, {26, 21}, {31, 21}});
}

} // namespace dcs::diagram
