/*
 * Sets the block up as type 95 and streams the partner reference as its own parameters.
 */
#include "diagram/blocks/io_return_input.h"

namespace dcs::diagram {

DCS_IMPLEMENT_BLOCK(CIoReturnInput)

CIoReturnInput::CIoReturnInput(const CRect& rect) : CQvRect(rect) { InitBlock(95, 0); }

void CIoReturnInput::SerializeParams(CArchive& ar)
{
    m_partner.Serialize(ar);
}

} // namespace dcs::diagram
