/*
 * Sets up the limiter block and draws its symbol; with no parameters to exchange, it leaves both
 * records to the base class.
 */
#include "diagram/blocks/math/non_linearity_range.h"

namespace dcs::diagram {

DCS_IMPLEMENT_BLOCK(CNonLinearityRange)

CNonLinearityRange::CNonLinearityRange(const CRect& rect) : CTemplateBlock(rect)
{
    InitBlock(runfile::TypeCode::RANGE, 1);
}

void CNonLinearityRange::DrawFace(const BlockFace& face) const
{
    // This head has its tip at x 19 and the next one at x 41, so they point away from each other.
    face.Lines({{19, 20}, {29, 15}});
    face.Lines({{19, 20}, {29, 25}});
    face.Lines({{24, 15}, {24, 26}});
    face.Lines({{41, 20}, {31, 15}});
    face.Lines({{41, 20}, {31, 25}});
    face.Lines({{36, 15}, {36, 26}});
    // Three labels at depths 5, 15 and 25 mark the three inputs, ten units apart.
    face.Text(10, {5, 5}, "AI");
    face.Text(10, {5, 15}, "UL");
    face.Text(10, {5, 25}, "DL");
    face.Text(10, {44, 15}, "AO");
}

} // namespace dcs::diagram
