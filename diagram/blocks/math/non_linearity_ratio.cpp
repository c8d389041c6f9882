/*
 * Sets up the rate limiter block and draws its symbol; with no parameters to exchange, it leaves
 * both records to the base class.
 */
#include "diagram/blocks/math/non_linearity_ratio.h"

namespace dcs::diagram {

DCS_IMPLEMENT_BLOCK(CNonLinearityRatio)

CNonLinearityRatio::CNonLinearityRatio(const CRect& rect) : CTemplateBlock(rect)
{
    InitBlock(runfile::TypeCode::RATIO, 1);
}

void CNonLinearityRatio::DrawFace(const BlockFace& face) const
{
    // The left sign is a single open line through three points, where CNonLinearityRange draws a
    // second arrow head with a bar.
    face.Lines({{19, 15}, {24, 25}, {29, 14}});
    face.Lines({{41, 20}, {31, 15}});
    face.Lines({{41, 20}, {31, 25}});
    face.Lines({{36, 15}, {36, 26}});
    face.Text(10, {5, 5}, "AI");
    // The middle input is "AL" here and "UL" in CNonLinearityRange.
    face.Text(10, {5, 15}, "AL");
    face.Text(10, {5, 25}, "DL");
    face.Text(10, {44, 15}, "AO");
}

} // namespace dcs::diagram
