// The data rules of the logic and dynamic blocks' dialogs as plain functions: the items of their
// choice groups, and the OK checks with their messages and the field whose old value comes back.
#pragma once

#include "diagram/blocks/common/dialog_checks.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace dcs::diagram {

// The field a refused dialog puts its remembered value back into.
enum class LogicField { None, BlockNumber, Gain, SamplingTime, Coefficient, MaxCount, Month, Day, Hour, Minute, Second };

struct LogicRefusal {
    DialogRefusal box;
    LogicField restore = LogicField::None;
    friend bool operator==(const LogicRefusal&, const LogicRefusal&) = default;
};
using LogicCheck = std::optional<LogicRefusal>;

// The common check of every block dialog (block number above 0 and free on its page).
LogicCheck CheckLogicBlockNumber(int page, int oldNumber, int newNumber, const BlockNumberTaken& taken);

// Choice groups, item index = stored value.
inline constexpr std::array<std::string_view, 5> kComparisonItems = {">", "<", "=", ">=", "<="};
inline constexpr std::array<std::string_view, 3> kClockEdgeItems = {"上升沿触发", "下降沿触发", "任意沿触发"};
inline constexpr std::array<std::string_view, 2> kCountDirectionItems = {"正向", "逆向"};

// Counter: the diagram file keeps the maximum count in 16 bits, so the dialog takes 0..65535 only.
inline constexpr std::int32_t kMaxCountLimit = 65535;
inline constexpr const char* kMsgMaxCount = "计数器最大计数次数应该是0到65535之间的整数，请重新输入！";
LogicCheck CheckCountDialog(int page, int oldNumber, int newNumber, const BlockNumberTaken& taken,
                            std::int64_t maxCount);

// Integrator: k must not be 0 ("常系数不能为0!", caption "输入错误", error icon, a beep).
inline constexpr const char* kMsgIntegK = "常系数不能为0!";
inline constexpr const char* kInputErrorCaption = "输入错误";
LogicCheck CheckIntegDialog(int page, int oldNumber, int newNumber, const BlockNumberTaken& taken, double k);

// Cyclic timer: month, day, hour, minute, second (-1 = every value, not for the second).
struct CycTime {
    std::int32_t month = -1, day = -1, hour = -1, minute = -1, second = 1;
    friend bool operator==(const CycTime&, const CycTime&) = default;
};
// Only the fields that changed are tested, in the order month, day, hour, minute, second; the day
// against the last day of the month in the dialog (February 28; 31 while the month is -1).
LogicCheck CheckCycTimerDialog(int page, int oldNumber, int newNumber, const BlockNumberTaken& taken,
                               const CycTime& before, const CycTime& after);

// Discrete transfer function: the values read from the dialog.
struct DtfDialogInput {
    int page = 1;
    int oldNumber = 0;
    int newNumber = 0;
    double gain = 1.0;
    double samplingTime = 1.0;
    std::string denominatorText;
    std::string numeratorText;
};
// The parsed lists that OK keeps (at most 20 numbers each, a0 not 0, at least one numerator value).
struct DtfLists {
    std::vector<double> denominator;
    std::vector<double> numerator;
    friend bool operator==(const DtfLists&, const DtfLists&) = default;
};
inline constexpr int kDtfMaxCoefficients = 20;
inline constexpr const char* kMsgSamplingTime = "采样时间值必须大于0!";
inline constexpr const char* kMsgEmptyNumerator = "分子系数序列中至少应有一个常数项!";
// Checks in order: block number; gain not 0; sampling time above 0; leading denominator value
// present and not 0; at most 20 values per text; at least one numerator value.
std::variant<DtfLists, LogicRefusal> CheckDtfDialog(const DtfDialogInput& in, const BlockNumberTaken& taken);

// The numbers of a coefficient text, at most `capacity` of them (the parser stops there).
std::vector<double> ReadCoefficients(std::string_view text, std::size_t capacity);

} // namespace dcs::diagram
