/*
 * Holds the fixed table of the diagram editor's function-block kinds and finds a row by shape
 * number, type code or class name. The three finders hand their condition to one shared search,
 * which gives a pointer into the table, or null when no row fits, while BlockKinds gives the whole
 * table as a span. The table is constant and lives as long as the program, so pointers and span
 * stay valid, nobody frees them and no call has to come first. Shape, class name and type code
 * each pick out at most one row, and the search relies on that.
 */
#include "diagram/block_kinds.h"

#include <algorithm>
#include <array>

namespace dcs::diagram {

namespace {
using P = Palette;
// Stands for "no type code" and is used by the plain rectangle alone. A number such as -1 could
// not serve, because -1 is the real code of CText. An empty optional is unequal to every int, so
// KindByType cannot reach the rectangle with any argument, while KindByShape(2) and
// KindByClass("CQvRect") do. In the other rows the code is the shape less 4: shape 3 has -1, shape
// 4 has 0 and shape 110 has 106. The rows are filled by position, so swapped neighbouring numbers
// can go unnoticed by the compiler.
constexpr std::optional<int> kUnset;

// clang-format off
constexpr BlockKind kKinds[] = {
    {2,   "CQvRect",               kUnset, 0, 0, 0, 0,  40,  30, "plain rectangle",                           P::None},
    {3,   "CText",                 -1,     0, 0, 0, 0,  20,  20, "插入文本",                                   P::Frame},
    {4,   "CSourceStep",           0,      0, 1, 1, 0,  40,  30, "阶跃信号功能块",                             P::Sources},
    {5,   "CSourceRamp",           1,      0, 1, 1, 0,  40,  30, "斜坡信号功能块",                             P::Sources},
    {6,   "CSourceSin",            2,      0, 1, 1, 0,  40,  30, "正弦信号功能块",                             P::Sources},
    {7,   "CSourceSqueware",       3,      0, 1, 1, 0,  40,  30, "方波信号功能块",                             P::Sources},
    {8,   "CSourceHackle",         4,      0, 1, 1, 0,  40,  30, "锯齿波功能块",                               P::Sources},
    {9,   "CSourceRefract",        5,      0, 1, 1, 0,  40,  30, "折线信号功能块",                             P::Sources},
    {10,  "CSourceRect",           6,      0, 1, 1, 0,  40,  30, "多段方波信号功能块",                         P::Sources},
    {11,  "CSourceRandom",         7,      0, 1, 1, 0,  40,  30, "随机信号功能块",                             P::Sources},
    {12,  "CMathAdd",              8,      4, 0, 1, 0,  50,  50, "加法功能块",                                 P::Math},
    {13,  "CMathSub",              9,      2, 0, 1, 0,  50,  45, "减法功能块",                                 P::Math},
    {14,  "CMathMult",             10,     2, 0, 1, 0,  50,  45, "乘法功能块",                                 P::Math},
    {15,  "CMathDiv",              11,     2, 0, 1, 0,  50,  45, "除法功能块",                                 P::Math},
    {16,  "CMathSqrt",             12,     1, 0, 1, 0,  30,  30, "开方功能块",                                 P::Math},
    {17,  "CMathAbs",              13,     1, 0, 1, 0,  30,  30, "绝对值功能块",                               P::Math},
    {18,  "CMathExp",              14,     1, 0, 1, 0,  30,  30, "指数函数功能块",                             P::Math},
    {19,  "CMathPower",            15,     1, 0, 1, 0,  30,  30, "幂函数功能块",                               P::Math},
    {20,  "CMathNl",               16,     1, 0, 1, 0,  30,  30, "对数功能块",                                 P::Math},
    {21,  "CMathSin",              17,     1, 0, 1, 0,  30,  30, "三角函数功能块",                             P::Math},
    {22,  "CMathAsin",             18,     1, 0, 1, 0,  30,  30, "反三角函数功能块",                           P::Math},
    {23,  "CMathMaths",            19,     1, 0, 1, 0,  30,  30, "数学多项式功能块",                           P::Math},
    {24,  "CIoAi",                 20,     0, 0, 1, 0,  30,  30, "模拟量输入功能块",                           P::InputOutput},
    {25,  "CIoAo",                 21,     1, 0, 0, 0,  30,  30, "模拟量输出功能块",                           P::InputOutput},
    {26,  "CIoDi",                 22,     0, 0, 0, 1,  30,  30, "数字量输入功能块",                           P::InputOutput},
    {27,  "CIoDo",                 23,     0, 1, 0, 0,  30,  30, "数字量输出功能块",                           P::InputOutput},
    {28,  "CIoAm",                 24,     1, 0, 0, 0,  30,  30, "数值量功能块",                               P::InputOutput},
    {29,  "CIoDm",                 25,     0, 1, 0, 0,  30,  30, "逻辑量功能块",                               P::InputOutput},
    {30,  "CIoTm",                 26,     1, 0, 0, 0,  30,  30, "时间量功能块",                               P::InputOutput},
    {31,  "CIoNetAi",              27,     0, 0, 1, 0,  80,  20, "站与站之间引用的模拟量输入功能块",           P::InputOutput},
    {32,  "CIoNetAo",              28,     1, 0, 0, 0,  80,  20, "站与站之间引用的模拟量输出功能块",           P::InputOutput},
    {33,  "CIoNetDi",              29,     0, 0, 0, 1,  80,  20, "站与站之间引用的数字量输入功能块",           P::InputOutput},
    {34,  "CIoNetDo",              30,     0, 1, 0, 0,  80,  20, "站与站之间引用的数字量输出功能块",           P::InputOutput},
    {35,  "CIoInput",              31,     0, 0, 1, 0,  30,  30, "页与页之间切换用模拟量输入端功能块",         P::InputOutput},
    {36,  "CIoOutput",             32,     1, 0, 0, 0,  30,  30, "页与页之间切换用模拟量输出端功能块",         P::InputOutput},
    {37,  "CIoPageDi",             33,     0, 0, 0, 1,  30,  30, "页与页之间切换用数字量输入端功能块",         P::InputOutput},
    {38,  "CIoPageDo",             34,     0, 1, 0, 0,  30,  30, "页与页之间切换用数字量输出端功能块",         P::InputOutput},
    {39,  "CLogicAnd",             35,     0, 4, 0, 1,  50,  50, "逻辑与功能块",                               P::Logic},
    {40,  "CLogicOr",              36,     0, 4, 0, 1,  50,  50, "逻辑或功能块",                               P::Logic},
    {41,  "CLogicNot",             37,     0, 1, 0, 1,  30,  30, "逻辑非功能块",                               P::Logic},
    {42,  "CLogicXor",             38,     0, 2, 0, 1,  50,  45, "异或功能块",                                 P::Logic},
    {43,  "CLogicSign",            39,     1, 0, 0, 1,  30,  30, "符号判断功能块",                             P::Logic},
    {44,  "CLogicRstrig",          40,     0, 2, 0, 1,  50,  45, "RS触发器功能块",                             P::Logic},
    {45,  "CLogicDtrig",           41,     0, 4, 0, 1,  50,  50, "D触发器功能块",                              P::Logic},
    {46,  "CLogicCount",           42,     0, 2, 1, 1,  50,  45, "计数器功能块",                               P::Logic},
    {47,  "CLogicComp",            43,     2, 0, 0, 1,  50,  45, "比较器功能块",                               P::Logic},
    {48,  "CLogicAlm",             44,     2, 0, 0, 1,  50,  45, "偏差报警功能块",                             P::Logic},
    {49,  "CChoiceInsel",          45,     2, 1, 1, 0,  60,  40, "模拟量输入选择功能块",                       P::Selection},
    {50,  "CChoiceOpsel",          46,     1, 1, 2, 0,  60,  45, "模拟量输出选择功能块",                       P::Selection},
    {51,  "CChoiceDisel",          47,     0, 3, 0, 1,  60,  40, "数字量输入选择功能块",                       P::Selection},
    {52,  "CChoiceDosel",          48,     0, 2, 0, 2,  60,  45, "数字量输出选择功能块",                       P::Selection},
    {53,  "CChoiceMed",            49,     3, 0, 1, 0,  60,  40, "中值选择功能块",                             P::Selection},
    {54,  "CChoiceMax",            50,     4, 0, 1, 0,  60,  50, "最大值功能块",                               P::Selection},
    {55,  "CChoiceMin",            51,     4, 0, 1, 0,  60,  50, "最小值功能块",                               P::Selection},
    {56,  "CChoiceHi",             52,     2, 0, 1, 1,  60,  45, "高值选择功能块",                             P::None},
    {57,  "CChoiceLow",            53,     2, 0, 1, 1,  60,  45, "低值选择功能块",                             P::None},
    {58,  "CChoiceDg2of3",         54,     0, 3, 0, 1,  60,  40, "数字信号三选二功能块",                       P::Selection},
    {59,  "CControlPid",           55,     8, 1, 1, 1,  60, 100, "PID控制功能块",                              P::Control},
    {60,  "CControlAnms",          56,     4, 4, 2, 3,  60,  90, "模拟手动站功能块",                           P::Control},
    {61,  "CControlDgms",          57,     0, 2, 0, 2,  60,  60, "数字手动站功能块",                           P::Control},
    {62,  "CControlSetpoint",      58,     0, 1, 1, 0,  60,  40, "模拟量给定值发生器功能块",                   P::Control},
    {63,  "CControlDSetpoint",     59,     0, 1, 0, 1,  60,  40, "数字量给定值发生器功能块",                   P::Control},
    {64,  "CControlLeadlag",       60,     1, 0, 1, 0,  60,  40, "超前滞后功能块",                             P::Control},
    {65,  "CControlStep",          61,     2, 14, 3, 11, 70, 170, "步序控制器模块",                            P::Control},
    {66,  "CControlMABalance",     62,     9, 8, 1, 1,  60, 180, "8输入平衡功能块",                            P::Control},
    {67,  "CControl2Senint",       63,     2, 0, 1, 2,  60,  60, "两个变送器整合功能块",                       P::Control},
    {68,  "CControl3Senint",       64,     3, 0, 1, 2,  60,  60, "三个变送器整合功能块",                       P::Control},
    {69,  "CTimeMath",             65,     2, 0, 1, 0,  40,  30, "时间运算功能块",                             P::None},
    {70,  "CTimeCond",             66,     1, 0, 0, 1,  40,  30, "时间条件功能块",                             P::None},
    {71,  "CTimer",                67,     0, 2, 1, 1,  60,  45, "定时器功能块",                               P::Time},
    {72,  "CCycTimer",             68,     0, 1, 0, 1,  60,  40, "周期定时器功能块",                           P::Time},
    {73,  "CTimeTotal",            69,     1, 1, 2, 0,  60,  45, "积算器功能块",                               P::Time},
    {74,  "CTimeDelayOn",          70,     0, 1, 0, 1,  50,  40, "延时开功能块",                               P::Time},
    {75,  "CTimeDelayOff",         71,     0, 1, 0, 1,  50,  40, "延时关功能块",                               P::NoButton},
    {76,  "CTimePcm",              72,     0, 1, 0, 1,  50,  40, "脉冲整形功能块",                             P::NoButton},
    {77,  "CTimePulse",            73,     0, 1, 0, 1,  50,  40, "脉冲信号发生器",                             P::NoButton},
    {78,  "CConst",                74,     1, 0, 1, 0,  50,  40, "常系数功能块",                               P::Linear},
    {79,  "CDelay",                75,     1, 0, 1, 0,  50,  40, "纯迟延功能块",                               P::Linear},
    {80,  "CInteg",                76,     1, 0, 1, 0,  50,  40, "积分功能块",                                 P::Linear},
    {81,  "CDiff",                 77,     1, 0, 1, 0,  50,  40, "微分功能块",                                 P::Linear},
    {82,  "CCtf1",                 78,     1, 0, 1, 0,  50,  40, "连续传递函数功能块（一）",                   P::Linear},
    {83,  "CCtf2",                 79,     1, 0, 1, 0,  50,  40, "连续传递函数功能块（二）",                   P::Linear},
    {84,  "CDtf",                  80,     1, 0, 1, 0,  50,  40, "离散传递函数功能块",                         P::Linear},
    {85,  "CLinearityDgsum",       81,     0, 4, 1, 0,  50,  50, "数字信号加法器功能块",                       P::Linear},
    {86,  "CNonLinearityRange",    82,     3, 0, 1, 0,  60,  40, "幅值功能块",                                 P::Nonlinear},
    {87,  "CNonLinearityRangeAlm", 83,     1, 0, 0, 1,  40,  30, "幅值报警功能块",                             P::Nonlinear},
    {88,  "CNonLinearityRatio",    84,     3, 0, 1, 0,  60,  40, "速率功能块",                                 P::Nonlinear},
    {89,  "CNonLinearityRatioAlm", 85,     1, 0, 0, 1,  40,  30, "速率报警功能块",                             P::Nonlinear},
    {90,  "CNonLinearityDead",     86,     1, 0, 1, 0,  40,  30, "死区功能块",                                 P::Nonlinear},
    {91,  "CNonLinearitySwitch",   87,     1, 0, 1, 0,  40,  30, "开关功能块",                                 P::Nonlinear},
    {92,  "CNonLinearityGearbl",   88,     1, 0, 1, 0,  40,  30, "齿轮间隙功能块",                             P::Nonlinear},
    {93,  "CNonLinearityHyloop",   89,     1, 0, 1, 0,  40,  30, "滞环开关功能块",                             P::Nonlinear},
    {94,  "CNonLinearityMagamp",   90,     1, 0, 1, 0,  40,  30, "磁放功能块",                                 P::Nonlinear},
    {95,  "CNonLinearityLine",     91,     1, 0, 1, 0,  40,  30, "分段线性功能块",                             P::Nonlinear},
    {96,  "CControlSnc",           92,     3, 1, 1, 1,  60,  75, "基于单个神经元的自适应控制功能块",           P::Control},
    {97,  "CControlDevice",        93,     0, 13, 0, 9, 70, 140, "设备驱动功能块",                             P::Control},
    {98,  "CControlEdevice",       94,     0, 12, 0, 9, 70, 130, "电气设备驱动功能块",                         P::NoButton},
    {99,  "CIoReturnInput",        95,     0, 0, 0, 1,  30,  30, "数字量返回点输入端",                         P::None},
    {100, "CIoReturnOutput",       96,     0, 1, 0, 0,  30,  30, "数字量返回点输出端",                         P::None},
    {101, "CLogicDpqc",            97,     1, 0, 0, 1,  60,  40, "点质量检测功能块",                           P::Logic},
    {102, "CControl2IB",           98,     6, 2, 2, 0,  60,  90, "2输入平衡功能块",                            P::Control},
    {103, "CControlPidEx",         99,     9, 3, 1, 1,  60, 130, "PID控制优化功能块",                          P::Control},
    {104, "CControlAnmsEx",        100,    5, 5, 2, 3,  60, 110, "模拟手动站优化功能块",                       P::Control},
    {105, "CTimerEx",              101,    1, 2, 1, 1,  60,  60, "定时器优化功能块",                           P::Time},
    {106, "CIoReturnAI",           102,    0, 0, 1, 0,  30,  30, "模拟量返回点输入端",                         P::None},
    {107, "CIoReturnAO",           103,    1, 0, 0, 0,  30,  30, "模拟量返回点输出端",                         P::None},
    {108, "CTimeSysCur",           104,    0, 0, 6, 0,  50,  70, "系统当前时间功能块",                         P::Time},
    {109, "CTimeSysCurSec",        105,    0, 0, 1, 0,  50,  40, "系统当前时间功能块2",                        P::Time},
    {110, "CControlDeviceEx",      106,    0, 22, 0, 9, 70, 230, "扩展设备驱动功能块",                         P::Control},
};
// clang-format on

template <class Pred>
const BlockKind* findKind(Pred pred)
{
    // Goes through the rows from the top and stops at the first one that fits. A new row that
    // repeats a shape, type code or class name would therefore compile but stay hidden behind the
    // earlier one. A miss looks at all 109 rows, which is cheap for a single lookup; code that
    // asks again and again for the same kind can keep the pointer instead, since the table does
    // not move or change.
    auto it = std::find_if(std::begin(kKinds), std::end(kKinds), pred);
    // The end position is tested first because it must not be dereferenced. The pointer refers to
    // the row in the table and not to a copy, so two lookups that find the same kind give equal
    // pointers: KindByShape(59) and KindByType(55) both return the address of the CControlPid row.
    return it == std::end(kKinds) ? nullptr : &*it;
}
} // namespace

// The rows come in table order, by rising shape number and without gaps from 2 to 110, so the row
// of shape s is at index s - 2: index 57 holds shape 59, CControlPid. This holds only as long as
// new shapes are added at the end; a lookup through KindByShape does not depend on it. The span
// refers to the table itself and copies nothing.
std::span<const BlockKind> BlockKinds() { return kKinds; }

// Shape numbers and type codes are both small integers with overlapping ranges, so passing one for
// the other usually finds a row, only the wrong one. For example, 55 as a shape is CChoiceMin,
// while 55 as a type code is CControlPid. The compiler cannot catch the mix-up, because both
// finders take an int.
const BlockKind* KindByShape(int shape)
{
    // Shapes run from 2 to 110. For 0, 1, a negative number or 111 no row fits and the caller gets
    // null, so a number read from elsewhere has to be checked through the result before it is
    // used.
    return findKind([&](const BlockKind& k) { return k.shape == shape; });
}

// Negative codes are not all misses: -1 finds CText. A caller that keeps -1 for "nothing chosen"
// must test for it before asking, or it gets the text block back. The lowest code that finds
// nothing above the table is 107, and -2 finds nothing below it.
const BlockKind* KindByType(int typeCode)
{
    // Compares an optional with an int: the row without a code gives false here and needs no test
    // of its own. Reading the value out of the optional first would break on that row, which is
    // the very first one visited.
    return findKind([&](const BlockKind& k) { return k.typeCode == typeCode; });
}

// The name is only read during the call, so a view of a temporary string or of a part of a longer
// text will do, and it needs no terminating zero. Null comes back for a name that is not in the
// table, an empty one included, since each row has a class name.
const BlockKind* KindByClass(std::string_view className)
{
    // Compares whole names and respects upper and lower case. That matters because some names
    // begin with another one: "CTimer" must not find CTimerEx, nor "CControlPid" CControlPidEx.
    // The spelling in the table counts as it stands, so CSourceSqueware is found only under
    // exactly that name.
    return findKind([&](const BlockKind& k) { return k.className == className; });
}

} // namespace dcs::diagram
