/*
 * Sets the block up as type 102 and streams the partner reference as its parameters.
 */
#include "diagram/blocks/io_return_ai.h"

namespace dcs::diagram {

DCS_IMPLEMENT_BLOCK(CIoReturnAI)

CIoReturnAI::CIoReturnAI(const CRect& rect) : CQvRect(rect) { InitBlock(102, 0); }

void CIoReturnAI::SerializeParams(CArchive& ar)
{
    m_partner.Serialize(ar);
}

} // namespace dcs::diagram
