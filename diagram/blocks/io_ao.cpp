/*
 * Sets the block up as type 21; its parameter record is the bound point's own.
 */
#include "diagram/blocks/io_ao.h"

namespace dcs::diagram {

DCS_IMPLEMENT_BLOCK(CIoAo)

CIoAo::CIoAo(const CRect& rect) : CQvRect(rect) { InitBlock(21, 1); }

void CIoAo::SerializeParams(CArchive& ar)
{
    m_point.Serialize(ar);
}

} // namespace dcs::diagram
