/*
 * Sets the block up as type 25 and passes its parameter record to the bound point.
 */
#include "diagram/blocks/io_dm.h"

namespace dcs::diagram {

DCS_IMPLEMENT_BLOCK(CIoDm)

CIoDm::CIoDm(const CRect& rect) : CQvRect(rect) { InitBlock(25, 1); }

void CIoDm::SerializeParams(CArchive& ar)
{
    m_point.Serialize(ar);
}

} // namespace dcs::diagram
