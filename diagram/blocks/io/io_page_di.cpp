#include "diagram/blocks/io/io_page_di.h"

namespace dcs::diagram {

DCS_IMPLEMENT_BLOCK(CIoPageDi)

CIoPageDi::CIoPageDi(const CRect& rect) : CAnalogBlock(rect) { InitBlock(runfile::TypeCode::PAGEDI, 3); }

} // namespace dcs::diagram
