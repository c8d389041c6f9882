// The OK checks of the math and nonlinear blocks' dialogs beyond the block number, as plain
// functions: the logarithm's base, the polynomial's coefficient list and the piecewise-linear
// block's breakpoint lists. Each makes the common block-number checks first.
#pragma once

#include "diagram/blocks/common/breakpoint_table.h"
#include "diagram/blocks/common/dialog_checks.h"
#include "diagram/blocks/math/math_maths.h"

#include <string>
#include <variant>

namespace dcs::diagram {

inline constexpr const char* kMsgLogarithmBase = "底数应大于零且不等于1";
inline constexpr const char* kCaptionLogarithmBase = "输入参数出错！";
inline constexpr const char* kMsgPolynomialOrder = "数学多项式最高为5阶";
inline constexpr const char* kCaptionParameterInput = "参数输入出错！";
inline constexpr const char* kMsgBreakpointCounts = "折点输入输出序列个数应相等！";
inline constexpr const char* kCaptionInput = "输入错误";
inline constexpr const char* kCaptionInputBang = "输入错误！";

// Numbers the polynomial dialog reads out of its coefficient list.
inline constexpr int kPolynomialListCapacity = 100;

// 对数功能块: after the block-number checks, a base a <= 0 or exactly 1 is refused and `base` is put
// back to `baseAtOpening` (the value the dialog held before its controls were read).
CheckResult CheckLogarithmDialog(int page, int oldNumber, int newNumber, const BlockNumberTaken& taken,
                                 double& base, double baseAtOpening);

// 数学多项式功能块: up to six numbers (k0 first, the rest 0), more are refused.
std::variant<PolynomialCoefficients, DialogRefusal> CheckPolynomialDialog(int page, int oldNumber, int newNumber,
                                                                          const BlockNumberTaken& taken,
                                                                          const std::string& coefficientText);

// 分段线性功能块: both lists of the same length, 1 to 10 points, in any order.
std::variant<BreakpointArrays, DialogRefusal> CheckLineDialog(int page, int oldNumber, int newNumber,
                                                              const BlockNumberTaken& taken,
                                                              const std::string& inputText,
                                                              const std::string& outputText);

} // namespace dcs::diagram
