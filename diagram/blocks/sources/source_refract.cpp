/*
 * Sets up the tabulated source, whose table is exchanged in stored form or as bare arrays, and
 * draws its picture.
 */
#include "diagram/blocks/sources/source_refract.h"

#include "diagram/blocks/sources/source_faces.h"

namespace dcs::diagram {

DCS_IMPLEMENT_BLOCK(CSourceRefract)

CSourceRefract::CSourceRefract(const CRect& rect) : CTemplateBlock(rect)
{
    InitBlock(runfile::TypeCode::REFRACT, 1);
}

void CSourceRefract::ExchangeParams(CArchive& ar) { m_table.ExchangeStored(ar); }

void CSourceRefract::ExchangeRunParams(CArchive& ar) { m_table.ExchangeArrays(ar); }

void CSourceRefract::ReadRunParams(CArchive& ar)
{
    // Arrays first: rebuilding earlier would give texts of the old values.
    m_table.ExchangeArrays(ar);
    m_table.RebuildTexts();
}

void CSourceRefract::DrawFace(const BlockFace& face) const
{
    DrawSourceAxes(face);
    // Starts in the axes' corner, with a level middle stretch.
    face.Lines({{6, 23}, {13, 16}, {23, 16}, {30, 9}});
}

} // namespace dcs::diagram
