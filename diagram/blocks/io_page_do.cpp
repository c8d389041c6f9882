/*
 * Gives the page-to-page digital output its type code, 34.
 */
#include "diagram/blocks/io_page_do.h"

namespace dcs::diagram {

DCS_IMPLEMENT_BLOCK(CIoPageDo)

CIoPageDo::CIoPageDo(const CRect& rect) : CQvRect(rect) { InitBlock(34, 1); }

} // namespace dcs::diagram
