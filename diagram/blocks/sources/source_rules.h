// The OK checks of the source and time blocks' dialogs beyond the block number, as plain
// functions: the breakpoint lists of the polyline and multi-step sources, and the fields of the
// time condition and time arithmetic blocks that the diagram file keeps as 16-bit words.
#pragma once

#include "diagram/blocks/common/breakpoint_table.h"
#include "diagram/blocks/common/dialog_checks.h"

#include <array>
#include <string>
#include <variant>

namespace dcs::diagram {

inline constexpr const char* kMsgTimeValueCounts = "时间序列与输出值序列不对应！";
inline constexpr const char* kMsgTimesNotIncreasing = "后时刻值不能小于前时刻值，请重新输入参数！";
inline constexpr const char* kCaptionSourceInput = "参数输入出错！";
// A date or time field that the diagram file's 16-bit word cannot hold.
inline constexpr const char* kMsgTimeFieldRange = "时间设定值应为0到65535之间的整数，请重新输入！";

// 折线信号源 and 多段方波信号源: both lists of the same length, 1 to 10 points, every time above the
// one before it.
std::variant<BreakpointArrays, DialogRefusal> CheckBreakpointSourceDialog(int page, int oldNumber, int newNumber,
                                                                          const BlockNumberTaken& taken,
                                                                          const std::string& timeText,
                                                                          const std::string& valueText);

// Whether the diagram file's 16-bit word gives the value back (0 to 65535).
bool FitsStoredWord(int value);

// 时间条件功能块: after the block-number checks, year, month, day, hour, minute and second (in that
// order) must fit the stored word; any such value is accepted (a month of 13 as well).
CheckResult CheckTimeCondDialog(int page, int oldNumber, int newNumber, const BlockNumberTaken& taken,
                                const std::array<int, 6>& dateAndTime);

// The value a radio group gives on OK: the selected button's index, or the stored value when no
// button is selected (-1), so that an out-of-range value read back from a run record stays as it
// was instead of becoming -1.
int RadioGroupValue(int selected, int stored);

} // namespace dcs::diagram
