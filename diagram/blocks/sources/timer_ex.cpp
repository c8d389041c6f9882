/*
 * Sets the TIMEREX type code and draws three inputs and two outputs; the mode symbol sits at depth
 * 19, leaving room for the suffix at 29.
 */
#include "diagram/blocks/sources/timer_ex.h"

namespace dcs::diagram {

DCS_IMPLEMENT_BLOCK(CTimerEx)

CTimerEx::CTimerEx(const CRect& rect) : CTimerBlock(rect) { InitBlock(runfile::TypeCode::TIMEREX, 1); }

void CTimerEx::DrawFace(const BlockFace& face) const
{
    DrawModeText(face, 19);
    face.Text(15, {19, 29}, "-EX");
    face.Text(8, {5, 11}, "PV");
    face.Text(8, {5, 27}, "SET");
    face.Text(8, {5, 42}, "RS");
    face.Text(8, {45, 18}, "AO");
    face.Text(8, {45, 36}, "DO");
}

} // namespace dcs::diagram
