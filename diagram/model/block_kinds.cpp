/*
 * Keeps one constant table that ties a shape number to a class name, a type code, pin counts and
 * other data of each kind, and answers lookups in it. The lookups by shape, type code and class
 * name differ only in the test they hand to findKind, which walks the table from the top and
 * returns the first row that fits, or null. BlockKinds gives out the table itself. Everything is
 * fixed at compile time, so no set-up call and no order of calls is needed. CreateBlock starts
 * from such a lookup and then builds the class that the row names.
 */
#include "diagram/model/block_kinds.h"

#include <algorithm>
#include <array>

namespace dcs::diagram {

namespace {
using P = Palette;
using T = runfile::TypeCode;
using runfile::code;
// An empty optional, for a row without a type code; the plain rectangle, shape 2, is the one row
// that uses it. Empty is not the same as 0: compared with a plain int it is unequal to every
// value, so KindByType cannot return that row whatever number it gets. A number here instead would
// make the rectangle findable by that number. Code that reads the type code of a row found by
// shape or class must allow for the empty case.
constexpr std::optional<int> kUnset;

// clang-format off
constexpr BlockKind kKinds[] = {
    {2,   "CQvRect",               kUnset,               0, 0, 0, 0,  40,  30, "plain rectangle",                           P::None},
    {3,   "CText",                 code(kTextTypeCode),  0, 0, 0, 0,  20,  20, "插入文本",                                   P::Frame},
    {4,   "CSourceStep",           code(T::STEP),        0, 1, 1, 0,  40,  30, "阶跃信号功能块",                             P::Sources},
    {5,   "CSourceRamp",           code(T::RAMP),        0, 1, 1, 0,  40,  30, "斜坡信号功能块",                             P::Sources},
    {6,   "CSourceSin",            code(T::SINSIG),      0, 1, 1, 0,  40,  30, "正弦信号功能块",                             P::Sources},
    {7,   "CSourceSqueware",       code(T::SQUEWAVE),    0, 1, 1, 0,  40,  30, "方波信号功能块",                             P::Sources},
    {8,   "CSourceHackle",         code(T::HACKLE),      0, 1, 1, 0,  40,  30, "锯齿波功能块",                               P::Sources},
    {9,   "CSourceRefract",        code(T::REFRACT),     0, 1, 1, 0,  40,  30, "折线信号功能块",                             P::Sources},
    {10,  "CSourceRect",           code(T::RECT),        0, 1, 1, 0,  40,  30, "多段方波信号功能块",                         P::Sources},
    {11,  "CSourceRandom",         code(T::RANDOM),      0, 1, 1, 0,  40,  30, "随机信号功能块",                             P::Sources},
    {12,  "CMathAdd",              code(T::ADD),         4, 0, 1, 0,  50,  50, "加法功能块",                                 P::Math},
    {13,  "CMathSub",              code(T::SUB),         2, 0, 1, 0,  50,  45, "减法功能块",                                 P::Math},
    {14,  "CMathMult",             code(T::MULT),        2, 0, 1, 0,  50,  45, "乘法功能块",                                 P::Math},
    {15,  "CMathDiv",              code(T::DIV),         2, 0, 1, 0,  50,  45, "除法功能块",                                 P::Math},
    {16,  "CMathSqrt",             code(T::SQRT),        1, 0, 1, 0,  30,  30, "开方功能块",                                 P::Math},
    {17,  "CMathAbs",              code(T::ABS),         1, 0, 1, 0,  30,  30, "绝对值功能块",                               P::Math},
    {18,  "CMathExp",              code(T::EXP),         1, 0, 1, 0,  30,  30, "指数函数功能块",                             P::Math},
    {19,  "CMathPower",            code(T::POWER),       1, 0, 1, 0,  30,  30, "幂函数功能块",                               P::Math},
    {20,  "CMathNl",               code(T::NL),          1, 0, 1, 0,  30,  30, "对数功能块",                                 P::Math},
    {21,  "CMathSin",              code(T::SIN),         1, 0, 1, 0,  30,  30, "三角函数功能块",                             P::Math},
    {22,  "CMathAsin",             code(T::ASIN),        1, 0, 1, 0,  30,  30, "反三角函数功能块",                           P::Math},
    {23,  "CMathMaths",            code(T::MATHS),       1, 0, 1, 0,  30,  30, "数学多项式功能块",                           P::Math},
    {24,  "CIoAi",                 code(T::ANIN),        0, 0, 1, 0,  30,  30, "模拟量输入功能块",                           P::InputOutput},
    {25,  "CIoAo",                 code(T::ANOP),        1, 0, 0, 0,  30,  30, "模拟量输出功能块",                           P::InputOutput},
    {26,  "CIoDi",                 code(T::DGIN),        0, 0, 0, 1,  30,  30, "数字量输入功能块",                           P::InputOutput},
    {27,  "CIoDo",                 code(T::DGOP),        0, 1, 0, 0,  30,  30, "数字量输出功能块",                           P::InputOutput},
    {28,  "CIoAm",                 code(T::IOAM),        1, 0, 0, 0,  30,  30, "数值量功能块",                               P::InputOutput},
    {29,  "CIoDm",                 code(T::IODM),        0, 1, 0, 0,  30,  30, "逻辑量功能块",                               P::InputOutput},
    {30,  "CIoTm",                 code(T::IOTM),        1, 0, 0, 0,  30,  30, "时间量功能块",                               P::InputOutput},
    {31,  "CIoNetAi",              code(T::NETAI),       0, 0, 1, 0,  80,  20, "站与站之间引用的模拟量输入功能块",           P::InputOutput},
    {32,  "CIoNetAo",              code(T::NETAO),       1, 0, 0, 0,  80,  20, "站与站之间引用的模拟量输出功能块",           P::InputOutput},
    {33,  "CIoNetDi",              code(T::NETDI),       0, 0, 0, 1,  80,  20, "站与站之间引用的数字量输入功能块",           P::InputOutput},
    {34,  "CIoNetDo",              code(T::NETDO),       0, 1, 0, 0,  80,  20, "站与站之间引用的数字量输出功能块",           P::InputOutput},
    {35,  "CIoInput",              code(T::PAGEAI),      0, 0, 1, 0,  30,  30, "页与页之间切换用模拟量输入端功能块",         P::InputOutput},
    {36,  "CIoOutput",             code(T::PAGEAO),      1, 0, 0, 0,  30,  30, "页与页之间切换用模拟量输出端功能块",         P::InputOutput},
    {37,  "CIoPageDi",             code(T::PAGEDI),      0, 0, 0, 1,  30,  30, "页与页之间切换用数字量输入端功能块",         P::InputOutput},
    {38,  "CIoPageDo",             code(T::PAGEDO),      0, 1, 0, 0,  30,  30, "页与页之间切换用数字量输出端功能块",         P::InputOutput},
    {39,  "CLogicAnd",             code(T::AND),         0, 4, 0, 1,  50,  50, "逻辑与功能块",                               P::Logic},
    {40,  "CLogicOr",              code(T::OR),          0, 4, 0, 1,  50,  50, "逻辑或功能块",                               P::Logic},
    {41,  "CLogicNot",             code(T::NOT),         0, 1, 0, 1,  30,  30, "逻辑非功能块",                               P::Logic},
    {42,  "CLogicXor",             code(T::XOR),         0, 2, 0, 1,  50,  45, "异或功能块",                                 P::Logic},
    {43,  "CLogicSign",            code(T::SIGN),        1, 0, 0, 1,  30,  30, "符号判断功能块",                             P::Logic},
    {44,  "CLogicRstrig",          code(T::RSTRIG),      0, 2, 0, 1,  50,  45, "RS触发器功能块",                             P::Logic},
    {45,  "CLogicDtrig",           code(T::DTRIG),       0, 4, 0, 1,  50,  50, "D触发器功能块",                              P::Logic},
    {46,  "CLogicCount",           code(T::COUNT),       0, 2, 1, 1,  50,  45, "计数器功能块",                               P::Logic},
    {47,  "CLogicComp",            code(T::COMP),        2, 0, 0, 1,  50,  45, "比较器功能块",                               P::Logic},
    {48,  "CLogicAlm",             code(T::ALM),         2, 0, 0, 1,  50,  45, "偏差报警功能块",                             P::Logic},
    {49,  "CChoiceInsel",          code(T::INSEL),       2, 1, 1, 0,  60,  40, "模拟量输入选择功能块",                       P::Selection},
    {50,  "CChoiceOpsel",          code(T::OPSEL),       1, 1, 2, 0,  60,  45, "模拟量输出选择功能块",                       P::Selection},
    {51,  "CChoiceDisel",          code(T::DISEL),       0, 3, 0, 1,  60,  40, "数字量输入选择功能块",                       P::Selection},
    {52,  "CChoiceDosel",          code(T::DOSEL),       0, 2, 0, 2,  60,  45, "数字量输出选择功能块",                       P::Selection},
    {53,  "CChoiceMed",            code(T::MED),         3, 0, 1, 0,  60,  40, "中值选择功能块",                             P::Selection},
    {54,  "CChoiceMax",            code(T::MAX),         4, 0, 1, 0,  60,  50, "最大值功能块",                               P::Selection},
    {55,  "CChoiceMin",            code(T::MIN),         4, 0, 1, 0,  60,  50, "最小值功能块",                               P::Selection},
    {56,  "CChoiceHi",             code(T::HIALM),       2, 0, 1, 1,  60,  45, "高值选择功能块",                             P::None},
    {57,  "CChoiceLow",            code(T::LOWSEL),      2, 0, 1, 1,  60,  45, "低值选择功能块",                             P::None},
    {58,  "CChoiceDg2of3",         code(T::DG2OF3),      0, 3, 0, 1,  60,  40, "数字信号三选二功能块",                       P::Selection},
    {59,  "CControlPid",           code(T::PID),         8, 1, 1, 1,  60, 100, "PID控制功能块",                              P::Control},
    {60,  "CControlAnms",          code(T::ANMS),        4, 4, 2, 3,  60,  90, "模拟手动站功能块",                           P::Control},
    {61,  "CControlDgms",          code(T::DGMS),        0, 2, 0, 2,  60,  60, "数字手动站功能块",                           P::Control},
    {62,  "CControlSetpoint",      code(T::SETPOINT),    0, 1, 1, 0,  60,  40, "模拟量给定值发生器功能块",                   P::Control},
    {63,  "CControlDSetpoint",     code(T::DSETPOINT),   0, 1, 0, 1,  60,  40, "数字量给定值发生器功能块",                   P::Control},
    {64,  "CControlLeadlag",       code(T::LEADLEG),     1, 0, 1, 0,  60,  40, "超前滞后功能块",                             P::Control},
    {65,  "CControlStep",          code(T::STEPCTL),     2, 14, 3, 11, 70, 170, "步序控制器模块",                            P::Control},
    {66,  "CControlMABalance",     code(T::BALANCE),     9, 8, 1, 1,  60, 180, "8输入平衡功能块",                            P::Control},
    {67,  "CControl2Senint",       code(T::TRANS2),      2, 0, 1, 2,  60,  60, "两个变送器整合功能块",                       P::Control},
    {68,  "CControl3Senint",       code(T::TRANS3),      3, 0, 1, 2,  60,  60, "三个变送器整合功能块",                       P::Control},
    {69,  "CTimeMath",             code(T::TIMEMATH),    2, 0, 1, 0,  40,  30, "时间运算功能块",                             P::None},
    {70,  "CTimeCond",             code(T::TIMECOND),    1, 0, 0, 1,  40,  30, "时间条件功能块",                             P::None},
    {71,  "CTimer",                code(T::TIMER),       0, 2, 1, 1,  60,  45, "定时器功能块",                               P::Time},
    {72,  "CCycTimer",             code(T::CYCLETIMER),  0, 1, 0, 1,  60,  40, "周期定时器功能块",                           P::Time},
    {73,  "CTimeTotal",            code(T::TOTAL),       1, 1, 2, 0,  60,  45, "积算器功能块",                               P::Time},
    {74,  "CTimeDelayOn",          code(T::DELAYON),     0, 1, 0, 1,  50,  40, "延时开功能块",                               P::Time},
    {75,  "CTimeDelayOff",         code(T::DELAYOFF),    0, 1, 0, 1,  50,  40, "延时关功能块",                               P::NoButton},
    {76,  "CTimePcm",              code(T::PCM),         0, 1, 0, 1,  50,  40, "脉冲整形功能块",                             P::NoButton},
    {77,  "CTimePulse",            code(T::PULSE),       0, 1, 0, 1,  50,  40, "脉冲信号发生器",                             P::NoButton},
    {78,  "CConst",                code(T::CONST),       1, 0, 1, 0,  50,  40, "常系数功能块",                               P::Linear},
    {79,  "CDelay",                code(T::DELAY),       1, 0, 1, 0,  50,  40, "纯迟延功能块",                               P::Linear},
    {80,  "CInteg",                code(T::INTEG),       1, 0, 1, 0,  50,  40, "积分功能块",                                 P::Linear},
    {81,  "CDiff",                 code(T::DIFF),        1, 0, 1, 0,  50,  40, "微分功能块",                                 P::Linear},
    {82,  "CCtf1",                 code(T::CTF1),        1, 0, 1, 0,  50,  40, "连续传递函数功能块（一）",                   P::Linear},
    {83,  "CCtf2",                 code(T::CTF2),        1, 0, 1, 0,  50,  40, "连续传递函数功能块（二）",                   P::Linear},
    {84,  "CDtf",                  code(T::DTF),         1, 0, 1, 0,  50,  40, "离散传递函数功能块",                         P::Linear},
    {85,  "CLinearityDgsum",       code(T::DGSUM),       0, 4, 1, 0,  50,  50, "数字信号加法器功能块",                       P::Linear},
    {86,  "CNonLinearityRange",    code(T::RANGE),       3, 0, 1, 0,  60,  40, "幅值功能块",                                 P::Nonlinear},
    {87,  "CNonLinearityRangeAlm", code(T::RANGEALM),    1, 0, 0, 1,  40,  30, "幅值报警功能块",                             P::Nonlinear},
    {88,  "CNonLinearityRatio",    code(T::RATIO),       3, 0, 1, 0,  60,  40, "速率功能块",                                 P::Nonlinear},
    {89,  "CNonLinearityRatioAlm", code(T::RATIOALM),    1, 0, 0, 1,  40,  30, "速率报警功能块",                             P::Nonlinear},
    {90,  "CNonLinearityDead",     code(T::DEAD),        1, 0, 1, 0,  40,  30, "死区功能块",                                 P::Nonlinear},
    {91,  "CNonLinearitySwitch",   code(T::SWITCH),      1, 0, 1, 0,  40,  30, "开关功能块",                                 P::Nonlinear},
    {92,  "CNonLinearityGearbl",   code(T::GEARBL),      1, 0, 1, 0,  40,  30, "齿轮间隙功能块",                             P::Nonlinear},
    {93,  "CNonLinearityHyloop",   code(T::HYLOOP),      1, 0, 1, 0,  40,  30, "滞环开关功能块",                             P::Nonlinear},
    {94,  "CNonLinearityMagamp",   code(T::MAGAMP),      1, 0, 1, 0,  40,  30, "磁放功能块",                                 P::Nonlinear},
    {95,  "CNonLinearityLine",     code(T::LINE),        1, 0, 1, 0,  40,  30, "分段线性功能块",                             P::Nonlinear},
    {96,  "CControlSnc",           code(T::SNC),         3, 1, 1, 1,  60,  75, "基于单个神经元的自适应控制功能块",           P::Control},
    {97,  "CControlDevice",        code(T::DEVICE),      0, 13, 0, 9, 70, 140, "设备驱动功能块",                             P::Control},
    {98,  "CControlEdevice",       code(T::EDEVICE),     0, 12, 0, 9, 70, 130, "电气设备驱动功能块",                         P::NoButton},
    {99,  "CIoReturnInput",        code(T::LDI),         0, 0, 0, 1,  30,  30, "数字量返回点输入端",                         P::None},
    {100, "CIoReturnOutput",       code(T::LDO),         0, 1, 0, 0,  30,  30, "数字量返回点输出端",                         P::None},
    {101, "CLogicDpqc",            code(T::DFQC),        1, 0, 0, 1,  60,  40, "点质量检测功能块",                           P::Logic},
    {102, "CControl2IB",           code(T::IB2),         6, 2, 2, 0,  60,  90, "2输入平衡功能块",                            P::Control},
    {103, "CControlPidEx",         code(T::PIDEX),       9, 3, 1, 1,  60, 130, "PID控制优化功能块",                          P::Control},
    {104, "CControlAnmsEx",        code(T::ANMSEX),      5, 5, 2, 3,  60, 110, "模拟手动站优化功能块",                       P::Control},
    {105, "CTimerEx",              code(T::TIMEREX),     1, 2, 1, 1,  60,  60, "定时器优化功能块",                           P::Time},
    {106, "CIoReturnAI",           code(T::RETURNAI),    0, 0, 1, 0,  30,  30, "模拟量返回点输入端",                         P::None},
    {107, "CIoReturnAO",           code(T::RETURNAO),    1, 0, 0, 0,  30,  30, "模拟量返回点输出端",                         P::None},
    {108, "CTimeSysCur",           code(T::SYSTIME),     0, 0, 6, 0,  50,  70, "系统当前时间功能块",                         P::Time},
    {109, "CTimeSysCurSec",        code(T::SYSTIMESEC),  0, 0, 1, 0,  50,  40, "系统当前时间功能块2",                        P::Time},
    {110, "CControlDeviceEx",      code(T::DEVICEEX),    0, 22, 0, 9, 70, 230, "扩展设备驱动功能块",                         P::Control},
};
// clang-format on

template <class Pred>
const BlockKind* findKind(Pred pred)
{
    // The search stops at the first hit, so if two rows met the same test, the upper one would win
    // and the lower could not be reached by that key. The shape numbers run from 2 to 110 without
    // gap or repeat and the class names all differ, so for these two keys the order of the rows
    // does not change the result. A call costs at most 109 tests, one per row. The bounds come
    // from the array, so an added row is searched with no change here.
    auto it = std::find_if(std::begin(kKinds), std::end(kKinds), pred);
    // The end iterator points past the last row and must not be dereferenced, so a miss becomes
    // null before any field is read. For a hit, the address is that of the row inside the table,
    // not of a copy. The table has static storage, so the pointer stays valid for the whole run
    // and callers must not free it. Two lookups that end at the same row return equal pointers, as
    // KindByShape(12) and KindByClass("CMathAdd") do.
    return it == std::end(kKinds) ? nullptr : &*it;
}
} // namespace

// A view of the whole table in row order; nothing is copied. It includes the rows marked P::None
// or P::NoButton, such as shapes 56 and 75, so a caller that wants the kinds of one palette must
// filter them itself. An index into the view is not a shape number: the table starts at shape 2,
// so shape 12 is at index 10, and even that holds only while the rows stay in order without gaps.
std::span<const BlockKind> BlockKinds() { return kKinds; }

// Returns null for a number that no row has, such as 1 or 111, so the result must be tested before
// use, as CreateBlock does. A row is only half of what a new block needs: CreateBlock passes its
// class name to CreateObjectOfClass, which looks for it in the class lists. A kind that is added
// to the table but whose class is in neither list is found here and still yields no block.
const BlockKind* KindByShape(int shape)
{
    // The number is compared with the shape stored in the row and is not used as an index, so no
    // range check is needed: a negative or too large number just fails every test. For 12 the
    // search passes shapes 2 to 11 and stops at the eleventh row, CMathAdd, whose pin counts 4, 0,
    // 1, 0 mean four analog inputs and one analog output.
    return findKind([&](const BlockKind& k) { return k.shape == shape; });
}

// Takes a type code, the number that also opens a block's run record, and not a shape number. Both
// are plain ints, so the compiler does not notice when one is passed for the other, and the answer
// may then be a wrong row instead of null. The text kind can be found here too, although its code
// comes from kTextTypeCode and not from the TypeCode list.
const BlockKind* KindByType(int typeCode)
{
    // The optional in the row equals the int only when it holds a value and that value is the
    // same. The rectangle's row is therefore passed over without a test of its own. Dereferencing
    // the optional here would read an empty one in the very first row, on every call.
    return findKind([&](const BlockKind& k) { return k.typeCode == typeCode; });
}

// Null means that the name has no row, not that the class is unknown: CQvLine is a diagram object
// class and has no entry in this table. The characters behind the name need to live only for the
// call, since the returned pointer refers to the table and not to them.
const BlockKind* KindByClass(std::string_view className)
{
    // The whole text is compared, with case: "CTimer" gives shape 71 and not shape 105, whose name
    // "CTimerEx" only begins the same way, and "ctimer" gives null. Names in the table must
    // likewise match m_lpszClassName of their class exactly, because CreateObjectOfClass compares
    // the two. A misspelt row still compiles, but CreateBlock then returns null for its shape.
    return findKind([&](const BlockKind& k) { return k.className == className; });
}

} // namespace dcs::diagram
