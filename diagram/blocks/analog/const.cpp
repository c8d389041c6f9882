#include "diagram/blocks/analog/const.h"

namespace dcs::diagram {

DCS_IMPLEMENT_BLOCK(CConst)

CConst::CConst(const CRect& rect) : CAnalogBlock(rect)
{
    InitBlock(runfile::TypeCode::CONST, 1);
    m_kindName = "常系数模块";
}

} // namespace dcs::diagram
