/*
 * Sets the block up as type 23; the bound point reads and writes its parameters.
 */
#include "diagram/blocks/io_do.h"

namespace dcs::diagram {

DCS_IMPLEMENT_BLOCK(CIoDo)

CIoDo::CIoDo(const CRect& rect) : CQvRect(rect) { InitBlock(23, 1); }

void CIoDo::SerializeParams(CArchive& ar)
{
    m_point.Serialize(ar);
}

} // namespace dcs::diagram
