/*
 * Sets the block up as type 26 and leaves its parameter record to m_point.
 */
#include "diagram/blocks/io_tm.h"

namespace dcs::diagram {

DCS_IMPLEMENT_BLOCK(CIoTm)

CIoTm::CIoTm(const CRect& rect) : CQvRect(rect) { InitBlock(26, 1); }

void CIoTm::SerializeParams(CArchive& ar)
{
    m_point.Serialize(ar);
}

} // namespace dcs::diagram
