/*
 * Sets the block up as type 22 and streams its parameters through the bound point.
 */
#include "diagram/blocks/io_di.h"

namespace dcs::diagram {

DCS_IMPLEMENT_BLOCK(CIoDi)

CIoDi::CIoDi(const CRect& rect) : CQvRect(rect) { InitBlock(22, 0); }

void CIoDi::SerializeParams(CArchive& ar)
{
    m_point.Serialize(ar);
}

} // namespace dcs::diagram
