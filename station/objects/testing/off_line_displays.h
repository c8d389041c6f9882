// A numeric display and a switch of station 1 on opaque boxes whose off-line texts (the point name,
// the caption stored second) are far longer than what they show on line, for the tests of windows
// whose station comes back on line.
#pragma once

#include "station/objects/data.h"
#include "station/objects/switch.h"

namespace dcs::station::test {

// AI `number` at `origin` as "%5.1f" in yellow on black, 宋体 of height 20; off line
// "LAB10CP001 通讯中断".
void SetLongOffLineValue(CData& d, CPoint origin, int number);
// DI `number` at `origin`: "停止" in white on red, "运行" in black on blue, 宋体 of height 20; off
// line "LAB10AP001XB01".
void SetLongOffLineSwitch(CSwitch& s, CPoint origin, int number);

} // namespace dcs::station::test
