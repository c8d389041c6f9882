#include "diagram/blocks/io/io_page_do.h"

namespace dcs::diagram {

DCS_IMPLEMENT_BLOCK(CIoPageDo)

CIoPageDo::CIoPageDo(const CRect& rect) : CAnalogBlock(rect) { InitBlock(runfile::TypeCode::PAGEDO, 3); }

} // namespace dcs::diagram
