// The constructors of the switch, the trend and the XY curve for the drawing tools "开关量",
// "实时曲线" and "XY关系曲线".
#pragma once

#include "graphic_editor/doc/drawing_tools.h"

#include <map>

namespace dcs::graphics {

void AddSwitchCurveCreators(std::map<int, Creator>& creators);

} // namespace dcs::graphics
