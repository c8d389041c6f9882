// Counting the blocks of a diagram by category and kind.
#include "diagram/online/block_statistics.h"

#include "diagram/online/message_format.h"
#include "runfile/type_codes.h"

#include <algorithm>
#include <vector>

namespace dcs::diagram {

namespace {

using runfile::TypeCode;
using T = runfile::TypeCode;

// One kind node of the tree. The text is a format whose single %d receives the number of blocks of
// exactly this type.
struct KindRow {
    TypeCode type;
    const char* text;
};

// The two lists are independent: counted decides the heading's total, kinds decides which types
// get a node below it and in what order. A type in counted without a row in kinds raises the total
// but is not itemised, so a heading can show more than the sum of its kinds.
struct Category {
    const char* text;
    std::vector<int> counted;   // type codes the category counts
    std::vector<KindRow> kinds; // kinds listed, in order
};

// The type codes first..last, then `more`.
std::vector<int> codes(TypeCode first, TypeCode last, std::initializer_list<TypeCode> more = {})
{
    // The range runs over the numeric codes with both ends included, so it follows the numbering
    // of TypeCode. A code inserted between first and last joins the category by itself; one
    // numbered elsewhere has to be passed in more.
    std::vector<int> v;
    for (int t = runfile::code(first); t <= runfile::code(last); ++t)
        v.push_back(t);
    for (TypeCode t : more)
        v.push_back(runfile::code(t));
    return v;
}

// Built on the first call and shared by reference afterwards. The order of the rows is the order
// of the headings in the tree.
const std::vector<Category>& categories()
{
    // Every text here is used as a format with one int argument, so each must keep exactly one %d.
    // A code placed in two counted lists would be counted under both headings.
    static const std::vector<Category> table = {
        {"信号源功能块，共有%d个", codes(T::STEP, T::RANDOM),
         {{T::STEP, "阶跃信号源功能模块,共有%d个"}, {T::RAMP, "斜坡信号源功能模块,共有%d个"}, {T::SINSIG, "正弦信号源功能模块,共有%d个"},
          {T::SQUEWAVE, "方波信号源功能模块,共有%d个"}, {T::HACKLE, "锯齿波信号源功能模块,共有%d个"}, {T::REFRACT, "折线信号源功能模块,共有%d个"},
          {T::RECT, "多段方波信号源功能模块,共有%d个"}, {T::RANDOM, "随机信号源功能模块,共有%d个"}}},
        {"输入输出功能块，共有%d个", codes(T::ANIN, T::PAGEDO, {T::LDI, T::LDO}),
         {{T::ANIN, "模拟量输入功能模块,共有%d个"}, {T::ANOP, "模拟量输出功能模块,共有%d个"}, {T::DGIN, "数字量输入功能模块,共有%d个"},
          {T::DGOP, "数字量输出功能模块,共有%d个"}, {T::IOAM, "数值量功能模块,共有%d个"}, {T::IODM, "逻辑量功能模块,共有%d个"},
          {T::IOTM, "时间量功能模块,共有%d个"}, {T::NETAI, "站与站之间引用的模拟量输入功能模块,共有%d个"},
          {T::NETAO, "站与站之间引用的模拟量输出功能模块,共有%d个"}, {T::NETDI, "站与站之间引用的数字量输入功能模块,共有%d个"},
          {T::NETDO, "站与站之间引用的数字量输出功能模块,共有%d个"}, {T::PAGEAI, "页与页之间切换用模拟量输入端功能模块,共有%d个"},
          {T::PAGEAO, "页与页之间切换用模拟量输出端功能模块,共有%d个"}, {T::PAGEDI, "页与页之间切换用数字量输入端功能模块,共有%d个"},
          {T::PAGEDO, "页与页之间切换用数字量输出端功能模块,共有%d个"}, {T::LDI, "返回点输入端功能模块,共有%d个"},
          {T::LDO, "返回点输出端功能模块,共有%d个"}}},
        {"数学算法功能块，共有%d个", codes(T::ADD, T::MATHS),
         {{T::ADD, "加法功能模块,共有%d个"}, {T::SUB, "减法功能模块,共有%d个"}, {T::MULT, "乘法功能模块,共有%d个"},
          {T::DIV, "除法功能模块,共有%d个"}, {T::SQRT, "开方功能模块,共有%d个"}, {T::ABS, "绝对值功能模块,共有%d个"},
          {T::EXP, "指数功能模块,共有%d个"}, {T::POWER, "幂函数功能模块,共有%d个"}, {T::NL, "对数函数功能模块,共有%d个"},
          {T::SIN, "三角函数功能模块,共有%d个"}, {T::ASIN, "反三角函数功能模块,共有%d个"}, {T::MATHS, "数学多项式功能模块,共有%d个"}}},
        {"逻辑功能块，共有%d个", codes(T::AND, T::ALM, {T::DFQC}),
         {{T::AND, "逻辑与功能模块,共有%d个"}, {T::OR, "逻辑或功能模块,共有%d个"}, {T::NOT, "逻辑非功能模块,共有%d个"},
          {T::XOR, "逻辑异或功能模块,共有%d个"}, {T::SIGN, "符号判断功能模块,共有%d个"}, {T::RSTRIG, "RS触发器功能模块,共有%d个"},
          {T::DTRIG, "D触发器功能模块,共有%d个"}, {T::COUNT, "计数器功能模块,共有%d个"}, {T::COMP, "比较器功能模块,共有%d个"},
          {T::ALM, "报警功能模块,共有%d个"}, {T::DFQC, "点质量检测功能模块,共有%d个"}}},
        {"选择功能块，共有%d个", codes(T::INSEL, T::DG2OF3),
         {{T::INSEL, "模拟量输入选择功能模块,共有%d个"}, {T::OPSEL, "模拟量输出选择功能模块,共有%d个"},
          {T::DISEL, "数字量输入选择功能模块,共有%d个"}, {T::DOSEL, "数字量输出选择功能模块,共有%d个"},
          {T::MED, "中值选择功能模块,共有%d个"}, {T::MAX, "最大值选择功能模块,共有%d个"}, {T::MIN, "最小值选择功能模块,共有%d个"},
          {T::DG2OF3, "数字信号三选二功能模块,共有%d个"}}},
        {"控制功能块，共有%d个", codes(T::PID, T::TRANS3, {T::SNC, T::DEVICE, T::EDEVICE, T::IB2, T::DEVICEEX}),
         {{T::PID, "PID控制功能模块,共有%d个"}, {T::SNC, "基于单个神经元的自适应控制功能模块,共有%d个"},
          {T::ANMS, "模拟手动站功能模块,共有%d个"}, {T::DGMS, "数字手动站功能模块,共有%d个"},
          {T::SETPOINT, "模拟量给定值发生器功能模块,共有%d个"}, {T::DSETPOINT, "数字量给定值发生器功能模块,共有%d个"},
          {T::LEADLEG, "超前滞后功能模块,共有%d个"}, {T::STEPCTL, "步序控制功能模块,共有%d个"}, {T::BALANCE, "8输入平衡功能模块,共有%d个"},
          {T::IB2, "2输入平衡功能模块,共有%d个"}, {T::TRANS2, "两个变送器整合功能模块,共有%d个"},
          {T::TRANS3, "三个变送器整合功能模块,共有%d个"}, {T::DEVICE, "设备驱动功能模块,共有%d个"}, {T::DEVICEEX, "设备驱动功能模块,共有%d个"},
          {T::EDEVICE, "电气设备驱动功能模块,共有%d个"}}},
        {"时间功能块，共有%d个", codes(T::TIMEMATH, T::DELAYOFF, {T::PULSE}),
         {{T::TIMER, "定时器功能模块,共有%d个"}, {T::CYCLETIMER, "周期定时器功能模块,共有%d个"}, {T::TOTAL, "积算器功能模块,共有%d个"}}},
        {"线性功能块，共有%d个", codes(T::CONST, T::DGSUM),
         {{T::CONST, "常系数功能模块,共有%d个"}, {T::DELAY, "纯迟延功能模块,共有%d个"}, {T::INTEG, "积分功能模块,共有%d个"},
          {T::DIFF, "微分功能模块,共有%d个"}, {T::CTF1, "连续传递函数功能模块（一）,共有%d个"},
          {T::CTF2, "连续传递函数功能模块（二）,共有%d个"}, {T::DTF, "离散传递函数功能模块,共有%d个"},
          {T::DGSUM, "数字信号加法器功能模块,共有%d个"}}},
        {"非线性功能块，共有%d个", codes(T::RANGE, T::LINE),
         {{T::RANGE, "幅值功能模块,共有%d个"}, {T::RANGEALM, "幅值报警功能模块,共有%d个"}, {T::RATIO, "速率功能模块,共有%d个"},
          {T::RATIOALM, "速率报警功能模块,共有%d个"}, {T::DEAD, "死区功能模块,共有%d个"}, {T::SWITCH, "开关功能模块,共有%d个"},
          {T::GEARBL, "齿轮间隙功能模块,共有%d个"}, {T::HYLOOP, "滞环开关功能模块,共有%d个"}, {T::MAGAMP, "磁放功能模块,共有%d个"},
          {T::LINE, "分段线性功能模块,共有%d个"}}},
    };
    return table;
}

// Heading for blocks whose type code is in no counted list.
constexpr const char* kOtherCategory = "文本功能块，共有%d个";

bool contains(const std::vector<int>& v, int t) { return std::find(v.begin(), v.end(), t) != v.end(); }

} // namespace

// Builds a tree of up to four levels: station, category, kind, single block. Null entries and
// objects with rectCount 0 are dropped first, so all totals are taken from the same set of blocks.
// The collected pointers are borrowed from the document and used only during this call.
TreeItem BlockStatistics(const CDovoDoc& doc)
{
    std::vector<const CQvObj*> blocks;
    for (const auto& obj : doc.Objects())
        if (obj && obj->rectCount != 0)
            blocks.push_back(obj.get());
    TreeItem root{FormatOnlineText("%d号站，共有%d个模块", doc.m_station, static_cast<int>(blocks.size())), {}};
    int other = 0;
    for (const CQvObj* b : blocks) {
        // Tested against counted, not kinds: a PULSE block has no kind row, yet it is known, adds
        // one to the time heading and stays out of the last group.
        const bool known = std::any_of(categories().begin(), categories().end(),
                                       [b](const Category& c) { return contains(c.counted, b->m_typeCode); });
        if (!known)
            ++other;
    }
    for (const Category& c : categories()) {
        const auto n = std::count_if(blocks.begin(), blocks.end(),
                                     [&c](const CQvObj* b) { return contains(c.counted, b->m_typeCode); });
        // A category without blocks gets no heading at all.
        if (n == 0)
            continue;
        TreeItem category{FormatOnlineText(c.text, static_cast<int>(n)), {}};
        for (const KindRow& k : c.kinds) {
            // The text stays empty until the blocks are gathered, because it states their number:
            // two AND blocks give two leaves and a kind text with 2.
            TreeItem kind{"", {}};
            // Leaves follow document order; each text carries the page and block number that
            // StatisticsItemTarget later reads back.
            for (const CQvObj* b : blocks)
                if (b->m_typeCode == runfile::code(k.type))
                    kind.children.push_back({StatisticsHitText(b->m_page, b->m_blockNumber), {}});
            if (kind.children.empty())
                continue;
            kind.text = FormatOnlineText(k.text, static_cast<int>(kind.children.size()));
            category.children.push_back(std::move(kind));
        }
        root.children.push_back(std::move(category));
    }
    // Added last and without children, so these blocks are counted but not listed one by one.
    if (other > 0)
        root.children.push_back({FormatOnlineText(kOtherCategory, other), {}});
    return root;
}

// Only a leaf can lead to a block. The hasParent test is needed for an empty diagram, whose root
// has no children either. A childless heading also passes these checks, so for it the answer rests
// with PlaceInText.
std::optional<BlockPlace> StatisticsItemTarget(const TreeItem& item, bool hasParent)
{
    if (!hasParent || !item.children.empty() || item.text.empty())
        return std::nullopt;
    return PlaceInText(item.text);
}

} // namespace dcs::diagram
