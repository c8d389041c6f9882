/*
 * Decides whether a block dialog may close by running checks one after another and returning the
 * first refusal, or nothing when they pass. The PID, single-neuron and transfer function checks
 * are put together from the smaller block number and distinct-point checks, the latter two adding
 * tests of their own. The order of the calls decides which message the user sees when several
 * values are wrong. No state is kept between calls; the document is consulted through the callback
 * that tells whether a number is taken.
 */
#include "diagram/blocks/common/dialog_checks.h"

#include "diagram/blocks/common/parse_number_list.h"

#include <cstdio>

namespace dcs::diagram {

namespace {

DialogRefusal errorBox(std::string text, MessageIcon icon, bool beep, RestoreField restore)
{
    return DialogRefusal{std::move(text), kErrorCaption, icon, beep, restore};
}

std::vector<double> readList(const std::string& text)
{
    std::vector<double> values(kCtf1ListCapacity);
    int count = 0;
    ParseNumberList(text, values, count);
    values.resize(static_cast<std::size_t>(count));
    return values;
}

} // namespace

CheckResult CheckBlockNumberPositive(int newNumber)
{
    // The diagram file keeps the number in 16 bits: a larger one would come back as another.
    if (newNumber <= 0 || newNumber > kMaxStoredNumber)
        return errorBox(kMsgBlockNumberNotPositive, MessageIcon::Warning, false, RestoreField::BlockNumber);
    return std::nullopt;
}

CheckResult CheckBlockNumberFree(int page, int oldNumber, int newNumber, const BlockNumberTaken& taken)
{
    // With an empty callback nothing is looked up and the number passes; calling it would throw
    // std::bad_function_call.
    if (newNumber == oldNumber || !taken || !taken(page, newNumber))
        return std::nullopt;
    char text[160];
    std::snprintf(text, sizeof text, "在第%d页内已经存在%d号块,请重新输入块号！", page, newNumber);
    return errorBox(text, MessageIcon::Warning, false, RestoreField::BlockNumber);
}

CheckResult CheckBlockDialog(int page, int oldNumber, int newNumber, const BlockNumberTaken& taken)
{
    if (auto r = CheckBlockNumberPositive(newNumber))
        return r;
    return CheckBlockNumberFree(page, oldNumber, newNumber, taken);
}

CheckResult CheckNumericPointsDistinct(const BoundPoints& p)
{
    // Zero means not bound, so two unbound pins do not clash: pv = 0 and sp = 0 pass, pv = 7 and
    // sp = 7 are refused.
    auto same = [](int a, int b) { return a != 0 && a == b; };
    const char* text = same(p.pv, p.sp)   ? kMsgPvSpSamePoint
                       : same(p.pv, p.ao) ? kMsgPvAoSamePoint
                       : same(p.sp, p.ao) ? kMsgSpAoSamePoint
                                          : nullptr;
    if (!text)
        return std::nullopt;
    return DialogRefusal{text, {}, MessageIcon::Warning, false, RestoreField::None};
}

CheckResult CheckPidDialog(int page, int oldNumber, int newNumber, const BlockNumberTaken& taken,
                           const BoundPoints& points)
{
    if (auto r = CheckBlockDialog(page, oldNumber, newNumber, taken))
        return r;
    return CheckNumericPointsDistinct(points);
}

CheckResult CheckSncDialog(int page, int oldNumber, int newNumber, const BlockNumberTaken& taken,
                           double initialGain, double gainCorrection, const BoundPoints& points)
{
    // The two halves of CheckBlockDialog are called separately so that the gain checks stand
    // between them: a number already taken together with a zero gain gets the gain message.
    if (auto r = CheckBlockNumberPositive(newNumber))
        return r;
    // "Not greater than 0" also refuses a NaN.
    if (!(initialGain > 0))
        return errorBox(kMsgInitialGain, MessageIcon::Warning, false, RestoreField::None);
    if (!(gainCorrection > 0))
        return errorBox(kMsgGainCorrection, MessageIcon::Warning, false, RestoreField::None);
    if (auto r = CheckBlockNumberFree(page, oldNumber, newNumber, taken))
        return r;
    return CheckNumericPointsDistinct(points);
}

std::variant<Ctf1Lists, DialogRefusal> CheckCtf1Dialog(const Ctf1DialogInput& in, const BlockNumberTaken& taken)
{
    if (auto r = CheckBlockDialog(in.page, in.oldNumber, in.newNumber, taken))
        return *r;
    if (in.gain == 0.0)
        return errorBox(kMsgGainZero, MessageIcon::Error, true, RestoreField::Gain);
    Ctf1Lists lists{readList(in.denominatorText), readList(in.numeratorText)};
    const std::size_t n = lists.denominator.size(), m = lists.numerator.size();
    // This comparison comes before the empty test, so an empty denominator with a filled numerator
    // gets the order message, while two empty lists go on to the next check.
    if (m > n)
        return errorBox(kMsgNumeratorOrder, MessageIcon::Error, true, RestoreField::None);
    // The empty test must stand first, since an empty vector has no element 0.
    if (n == 0 || lists.denominator[0] == 0.0)
        return errorBox(kMsgLeadingDenominator, MessageIcon::Error, true, RestoreField::None);
    // readList takes up to 500 numbers, so a list of 21 arrives with its true length and is
    // refused rather than silently cut to 20.
    if (n > kCtf1MaxCoefficients || m > kCtf1MaxCoefficients)
        return errorBox(kMsgOrderLimit, MessageIcon::Error, true, RestoreField::None);
    return lists;
}

} // namespace dcs::diagram
