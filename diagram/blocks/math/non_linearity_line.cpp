/*
 * Holds a breakpoint characteristic as two typed texts and two number arrays. Diagram files carry
 * both forms, while the run record carries the arrays alone, so reading one back has to regenerate
 * the texts.
 */
#include "diagram/blocks/math/non_linearity_line.h"

namespace dcs::diagram {

DCS_IMPLEMENT_BLOCK(CNonLinearityLine)

CNonLinearityLine::CNonLinearityLine() { m_table.firstText = m_table.secondText = "0.,"; }

CNonLinearityLine::CNonLinearityLine(const CRect& rect) : CTemplateBlock(rect)
{
    InitBlock(runfile::TypeCode::LINE, 1);
    // Set here as well because this constructor does not run the default one.
    m_table.firstText = m_table.secondText = "0.,";
}

void CNonLinearityLine::ExchangeParams(CArchive& ar) { m_table.ExchangeStored(ar); }

void CNonLinearityLine::ExchangeRunParams(CArchive& ar) { m_table.ExchangeArrays(ar); }

void CNonLinearityLine::ReadRunParams(CArchive& ar)
{
    m_table.ExchangeArrays(ar);
    // Must follow the array read, or the texts would be built from the previous numbers.
    m_table.RebuildTexts();
}

void CNonLinearityLine::DrawFace(const BlockFace& face) const
{
    // The origin is at the lower left, {7, 23}, so the axes and arrow heads are drawn here and not
    // by DrawCharacteristic, whose axes cross at {20, 15}.
    face.Lines({{7, 23}, {34, 23}});
    face.Lines({{7, 6}, {7, 23}});
    face.Lines({{7, 6}, {5, 8}, {9, 8}, {7, 6}});
    face.Lines({{34, 23}, {32, 21}, {32, 25}, {34, 23}});
    face.Lines({{7, 20}, {12, 15}, {17, 15}, {22, 10}, {27, 10}, {32, 18}});
}

} // namespace dcs::diagram
