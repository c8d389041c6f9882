/*
 * Gives the page-to-page digital input its type code, 33.
 */
#include "diagram/blocks/io_page_di.h"

namespace dcs::diagram {

DCS_IMPLEMENT_BLOCK(CIoPageDi)

CIoPageDi::CIoPageDi(const CRect& rect) : CAnalogBlock(rect) { InitBlock(33, 3); }

} // namespace dcs::diagram
