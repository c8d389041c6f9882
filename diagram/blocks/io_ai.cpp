/*
 * Constructs the analog input block and exchanges its own stored members, the bound point before
 * m_subKind.
 */
#include "diagram/blocks/io_ai.h"

namespace dcs::diagram {

DCS_IMPLEMENT_BLOCK(CIoAi)

CIoAi::CIoAi(const CRect& rect) : CQvRect(rect) { InitBlock(20, 0); }

void CIoAi::SerializeParams(CArchive& ar)
{
    m_point.Serialize(ar);
    ar.Exchange(m_subKind);
}

} // namespace dcs::diagram
