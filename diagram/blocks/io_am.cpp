/*
 * Sets the block up as type 24 and leaves its parameter record to the bound point.
 */
#include "diagram/blocks/io_am.h"

namespace dcs::diagram {

DCS_IMPLEMENT_BLOCK(CIoAm)

CIoAm::CIoAm(const CRect& rect) : CQvRect(rect) { InitBlock(24, 1); }

void CIoAm::SerializeParams(CArchive& ar)
{
    m_point.Serialize(ar);
}

} // namespace dcs::diagram
