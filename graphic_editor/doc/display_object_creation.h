// The constructors of the display objects (clock, data, bar, alarm window, pointer, conditional
// pop-up) for the drawing tools.
#pragma once

#include "graphic_editor/doc/drawing_tools.h"

#include <map>

namespace dcs::graphics {

// The creation steps of the display objects, added to the creation table's constructors.
void AddDisplayObjectCreators(std::map<int, Creator>& creators);

// The alarm window's width: 8 times the width of "时间" padded with blanks to 11 characters in
// "宋体" 15; its lines: the height divided by that font's height.
int AlarmWindowWidth(DrawContext& measure);

} // namespace dcs::graphics
