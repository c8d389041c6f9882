/*
 * Decides whether the values in a block dialog may be accepted. The dialog checks ask
 * CheckLogicBlockNumber first and stop at the first refusal, so the order of the tests decides
 * which message appears. A refusal couples the message box with the field to restore; an empty
 * result, or the parsed lists for the transfer function, means acceptance. The functions keep no
 * state between calls.
 */
#include "diagram/blocks/logic/logic_rules.h"

#include "diagram/blocks/common/parse_number_list.h"

#include <cstdio>

namespace dcs::diagram {

namespace {

// The inner RestoreField stays None because the field to put back travels in
// LogicRefusal::restore.
LogicRefusal errorBox(const std::string& text, MessageIcon icon, bool beep, LogicField restore,
                      const char* caption = kErrorCaption)
{
    return {DialogRefusal{text, caption, icon, beep, RestoreField::None}, restore};
}

// CycTime holds no year, so February ends at 28. A month of -1 falls to the default and allows 31.
int lastDay(std::int32_t month)
{
    switch (month) {
    case 2: return 28;
    case 4:
    case 6:
    case 9:
    case 11: return 30;
    default: return 31;
    }
}

} // namespace

LogicCheck CheckLogicBlockNumber(int page, int oldNumber, int newNumber, const BlockNumberTaken& taken)
{
    if (auto r = CheckBlockDialog(page, oldNumber, newNumber, taken))
        return LogicRefusal{*r, LogicField::BlockNumber};
    return std::nullopt;
}

LogicCheck CheckCountDialog(int page, int oldNumber, int newNumber, const BlockNumberTaken& taken,
                            std::int64_t maxCount)
{
    if (auto r = CheckLogicBlockNumber(page, oldNumber, newNumber, taken))
        return r;
    // The 64-bit argument lets an oversized entry such as 4294967296 fail here instead of wrapping
    // to 0 in 32 bits.
    if (maxCount < 0 || maxCount > kMaxCountLimit)
        return errorBox(kMsgMaxCount, MessageIcon::Warning, false, LogicField::MaxCount);
    return std::nullopt;
}

LogicCheck CheckIntegDialog(int page, int oldNumber, int newNumber, const BlockNumberTaken& taken, double k)
{
    if (auto r = CheckLogicBlockNumber(page, oldNumber, newNumber, taken))
        return r;
    // The test is exact: -0.0 is refused too, while 0.001 passes.
    if (k == 0.0)
        return errorBox(kMsgIntegK, MessageIcon::Error, true, LogicField::Coefficient, kInputErrorCaption);
    return std::nullopt;
}

LogicCheck CheckCycTimerDialog(int page, int oldNumber, int newNumber, const BlockNumberTaken& taken,
                               const CycTime& before, const CycTime& after)
{
    if (auto r = CheckLogicBlockNumber(page, oldNumber, newNumber, taken))
        return r;
    auto refuse = [](const std::string& text, LogicField f) {
        return errorBox(text, MessageIcon::Warning, false, f);
    };
    if (after.month != before.month && after.month != -1 && (after.month < 1 || after.month > 12))
        return refuse("月份应输入一个1到12之间的整数", LogicField::Month);
    // The day is judged against the month just entered: for month 2, a day changed to 28 passes
    // and one changed to 29 is refused with a text naming 2 and 28.
    if (after.day != before.day && after.day != -1 && (after.day < 1 || after.day > lastDay(after.month))) {
        char text[128];
        std::snprintf(text, sizeof text, "%d月份里，日期应该是1到%d之间的整数！", after.month, lastDay(after.month));
        return refuse(text, LogicField::Day);
    }
    if (after.hour != before.hour && after.hour != -1 && (after.hour < 0 || after.hour > 23))
        return refuse("小时应输入一个0到23之间的整数", LogicField::Hour);
    if (after.minute != before.minute && after.minute != -1 && (after.minute < 0 || after.minute > 59))
        return refuse("分钟应输入一个0到59之间的整数", LogicField::Minute);
    // The second has no exception for -1, so changing it to -1 is refused.
    if (after.second != before.second && (after.second < 0 || after.second > 59))
        return refuse("秒应输入一个0到59之间的整数", LogicField::Second);
    return std::nullopt;
}

std::vector<double> ReadCoefficients(std::string_view text, std::size_t capacity)
{
    // The vector is sized up front as the parser's target, then cut to the count found.
    std::vector<double> values(capacity, 0.0);
    int count = 0;
    ParseNumberList(text, values, count);
    values.resize(static_cast<std::size_t>(count));
    return values;
}

std::variant<DtfLists, LogicRefusal> CheckDtfDialog(const DtfDialogInput& in, const BlockNumberTaken& taken)
{
    if (auto r = CheckLogicBlockNumber(in.page, in.oldNumber, in.newNumber, taken))
        return *r;
    if (in.gain == 0.0)
        return errorBox(kMsgGainZero, MessageIcon::Error, true, LogicField::Gain);
    // The condition is negated so that NaN, which compares false, is refused as well.
    if (!(in.samplingTime > 0.0))
        return errorBox(kMsgSamplingTime, MessageIcon::Error, true, LogicField::SamplingTime);
    // One value more than a list may hold tells that too many were typed.
    DtfLists lists{ReadCoefficients(in.denominatorText, kDtfMaxCoefficients + 1),
                   ReadCoefficients(in.numeratorText, kDtfMaxCoefficients + 1)};
    // The empty test must come first, since an empty list has no element 0 to read.
    if (lists.denominator.empty() || lists.denominator[0] == 0.0)
        return errorBox(kMsgLeadingDenominator, MessageIcon::Error, true, LogicField::None);
    // With the capacity of 21, 25 typed numbers arrive as 21, which is enough to exceed 20.
    if (lists.denominator.size() > kDtfMaxCoefficients || lists.numerator.size() > kDtfMaxCoefficients)
        return errorBox(kMsgOrderLimit, MessageIcon::Error, true, LogicField::None);
    if (lists.numerator.empty())
        return errorBox(kMsgEmptyNumerator, MessageIcon::Error, true, LogicField::None);
    return lists;
}

} // namespace dcs::diagram
