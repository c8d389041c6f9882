/*
 * Gives the sine block its type code, its online tail and its caption, while both saved records
 * come from CMathTrigBlock.
 */
#include "diagram/blocks/math/math_sin.h"

namespace dcs::diagram {

DCS_IMPLEMENT_BLOCK(CMathSin)

CMathSin::CMathSin(const CRect& rect) : CMathTrigBlock(rect) { InitBlock(runfile::TypeCode::SIN, 1); }

void CMathSin::WriteOnlineParams(CArchive& ar) const
{
    ar.WriteInt(m_function);
    // The zero word makes this tail 24 bytes where the run record's fields take 20, so k starts at
    // byte 8 instead of 4.
    ar.WriteInt(0);
    ar.WriteDouble(m_k);
    ar.WriteDouble(m_bias);
}

void CMathSin::DrawFace(const BlockFace& face) const { DrawFunctionName(face, {10, 10}, kTrigFunctions); }

} // namespace dcs::diagram
