// The OK checks of the block parameter dialogs, as plain functions: each returns nothing
// when the dialog may close, or the message the dialog shows before it stays open.
#pragma once

#include "diagram/model/qv_obj.h"

#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace dcs::diagram {

// The box's icon; None is a plain box.
enum class MessageIcon { Warning, Error, None };
// What the dialog puts back after the message: nothing (the entered values stay), the previous
// block number, the previous gain, the partner page and number it had before OK (page
// connectors), or the point bound when the dialog opened (terminals that refuse a point another
// terminal binds).
enum class RestoreField { None, BlockNumber, Gain, PartnerPair, PointAtOpening };

struct DialogRefusal {
    std::string text;
    // Caption of the message box; empty for the application's own box, captioned with its title.
    std::string caption;
    MessageIcon icon = MessageIcon::Warning;
    bool beep = false; // a system beep before the box
    RestoreField restore = RestoreField::None;
    friend bool operator==(const DialogRefusal&, const DialogRefusal&) = default;
};
using CheckResult = std::optional<DialogRefusal>;

// Whether an object of the document lies on `page` with the block number `number`.
using BlockNumberTaken = std::function<bool(int page, int number)>;

// Points bound to the pins of a PID or single-neuron block (0 = not bound).
struct BoundPoints {
    int pv = 0;
    int sp = 0;
    int ao = 0;
    int dout = 0;
    friend bool operator==(const BoundPoints&, const BoundPoints&) = default;
};

// The block number must be above 0 and fit the diagram file (at most 65535); refused with the
// same message either way.
CheckResult CheckBlockNumberPositive(int newNumber);
// A changed block number must not be used on the page already; an unchanged one is not searched.
CheckResult CheckBlockNumberFree(int page, int oldNumber, int newNumber, const BlockNumberTaken& taken);
// The common check of every block dialog: both of the above, in that order.
CheckResult CheckBlockDialog(int page, int oldNumber, int newNumber, const BlockNumberTaken& taken);

// PV, SP and AO must not share a non-zero numeric point (checked in that pair order).
CheckResult CheckNumericPointsDistinct(const BoundPoints& points);

// PID block: the common check, then the distinct numeric points.
CheckResult CheckPidDialog(int page, int oldNumber, int newNumber, const BlockNumberTaken& taken,
                           const BoundPoints& points);
// Single-neuron block: number above 0, the two gains above 0, number free, distinct points.
CheckResult CheckSncDialog(int page, int oldNumber, int newNumber, const BlockNumberTaken& taken,
                           double initialGain, double gainCorrection, const BoundPoints& points);

// Transfer function I: the dialog's values after reading the controls.
struct Ctf1DialogInput {
    int page = 0;
    int oldNumber = 0;
    int newNumber = 0;
    double gain = 1.0;
    std::string denominatorText;
    std::string numeratorText;
};
// The two lists the check has read, kept for the normalisation on "确定".
struct Ctf1Lists {
    std::vector<double> denominator;
    std::vector<double> numerator;
};
// Checks in the dialog's order: block number, gain not 0, numerator order not above the
// denominator's, leading denominator coefficient not 0 (an empty list counts as 0), at most 20
// numbers per list.
std::variant<Ctf1Lists, DialogRefusal> CheckCtf1Dialog(const Ctf1DialogInput& in, const BlockNumberTaken& taken);

// Messages shared by the checks.
inline constexpr const char* kErrorCaption = "错误";
inline constexpr const char* kMsgBlockNumberNotPositive = "页号应该是大于0的整数，请重新输入！";
inline constexpr const char* kMsgPvSpSamePoint = "过程变量和设定值连接到相同的数值量点上，请重新选择！";
inline constexpr const char* kMsgPvAoSamePoint = "过程变量和模拟量输出连接到相同的数值量点上，请重新选择！";
inline constexpr const char* kMsgSpAoSamePoint = "设定值和模拟量输出连接到相同的数值量点上，请重新选择！";
inline constexpr const char* kMsgInitialGain = "比例系数初值应该大于0，请重新输入！";
inline constexpr const char* kMsgGainCorrection = "比例系数修正系数应该大于0，请重新输入！";
inline constexpr const char* kMsgGainZero = "常系数项不能为0!";
inline constexpr const char* kMsgNumeratorOrder = "分子阶次不能高于分母阶次!";
inline constexpr const char* kMsgLeadingDenominator = "分母第一个常数项不能为0!";
inline constexpr const char* kMsgOrderLimit = "对象最高为20阶!";

// Highest number of coefficients per list of a transfer function I block.
inline constexpr int kCtf1MaxCoefficients = 20;
// Capacity of the lists that the dialog and the face read.
inline constexpr int kCtf1ListCapacity = 500;

} // namespace dcs::diagram
