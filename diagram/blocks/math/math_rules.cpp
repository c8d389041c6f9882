// OK checks of the logarithm, polynomial and piecewise-linear dialogs.
#include "diagram/blocks/math/math_rules.h"

#include "diagram/blocks/common/parse_number_list.h"

#include <algorithm>
#include <vector>

namespace dcs::diagram {

namespace {

// Builds an error box that beeps and names no field to put back.
DialogRefusal beepError(const char* text, const char* caption)
{
    return DialogRefusal{text, caption, MessageIcon::Error, true, RestoreField::None};
}

} // namespace

CheckResult CheckLogarithmDialog(int page, int oldNumber, int newNumber, const BlockNumberTaken& taken,
                                 double& base, double baseAtOpening)
{
    if (auto refusal = CheckBlockDialog(page, oldNumber, newNumber, taken))
        return refusal;
    // The logarithm to base 1 would divide by ln 1 = 0. The comparison is exact, so 0.999 passes.
    if (base <= 0.0 || base == 1.0) {
        // Changes the caller's variable; a refused block number returns earlier and leaves it as
        // typed.
        base = baseAtOpening;
        return DialogRefusal{kMsgLogarithmBase, kCaptionLogarithmBase, MessageIcon::Error, false, RestoreField::None};
    }
    return std::nullopt;
}

std::variant<PolynomialCoefficients, DialogRefusal> CheckPolynomialDialog(int page, int oldNumber, int newNumber,
                                                                          const BlockNumberTaken& taken,
                                                                          const std::string& coefficientText)
{
    if (auto refusal = CheckBlockDialog(page, oldNumber, newNumber, taken))
        return *refusal;
    // Room for far more than six numbers lets a seventh be counted and refused below. The zeros
    // supply the coefficients not typed: "1, 2" gives 1, 2, 0, 0, 0, 0.
    std::vector<double> values(kPolynomialListCapacity, 0.0);
    int count = 0;
    ParseNumberList(coefficientText, values, count);
    if (count > kPolynomialCoefficients)
        return beepError(kMsgPolynomialOrder, kCaptionParameterInput);
    PolynomialCoefficients k{};
    std::copy_n(values.begin(), k.size(), k.begin());
    return k;
}

std::variant<BreakpointArrays, DialogRefusal> CheckLineDialog(int page, int oldNumber, int newNumber,
                                                              const BlockNumberTaken& taken,
                                                              const std::string& inputText,
                                                              const std::string& outputText)
{
    if (auto refusal = CheckBlockDialog(page, oldNumber, newNumber, taken))
        return *refusal;
    const BreakpointLists lists = ReadBreakpointLists(inputText, outputText);
    // Points are pairs, so the lengths are compared first: 11 inputs with 12 outputs get this
    // message, not the one about too many.
    if (lists.first.size() != lists.second.size())
        return beepError(kMsgBreakpointCounts, kCaptionInput);
    if (lists.first.size() > static_cast<std::size_t>(kBreakpoints))
        return beepError(kMsgTooManyBreakpoints, kCaptionInputBang);
    // Two empty lists have equal lengths and pass both tests above, so they are caught here. Past
    // this line there are between one and kBreakpoints complete pairs to fill in.
    if (lists.first.empty())
        return beepError(kMsgNoBreakpoint, kCaptionInput);
    return FillBreakpoints(lists);
}

} // namespace dcs::diagram
