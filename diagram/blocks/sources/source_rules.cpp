// OK checks of the tabulated sources and the time condition and time arithmetic dialogs.
#include "diagram/blocks/sources/source_rules.h"

namespace dcs::diagram {

std::variant<BreakpointArrays, DialogRefusal> CheckBreakpointSourceDialog(int page, int oldNumber, int newNumber,
                                                                          const BlockNumberTaken& taken,
                                                                          const std::string& timeText,
                                                                          const std::string& valueText)
{
    // The block number comes first, so a wrong number is reported even when the lists are wrong
    // too.
    if (auto refusal = CheckBlockDialog(page, oldNumber, newNumber, taken))
        return *refusal;
    auto refuse = [](const char* text) {
        return DialogRefusal{text, kCaptionSourceInput, MessageIcon::Error, true, RestoreField::None};
    };
    const BreakpointLists lists = ReadBreakpointLists(timeText, valueText);
    // With equal counts established here, the size and empty tests below need to look at the time
    // list only.
    if (lists.first.size() != lists.second.size())
        return refuse(kMsgTimeValueCounts);
    if (lists.first.size() > static_cast<std::size_t>(kBreakpoints))
        return refuse(kMsgTooManyBreakpoints);
    // An empty pair passes both count tests, and the rising-time loop would not run for it either,
    // so it needs its own refusal before the fill.
    if (lists.first.empty())
        return refuse(kMsgNoBreakpoint);
    // Starts at 1, so a single point passes. The negated comparison refuses equal times as well:
    // 0, 5, 5 stops at i = 2, and a NaN time would fail it too.
    for (std::size_t i = 1; i < lists.first.size(); ++i)
        if (!(lists.first[i] > lists.first[i - 1]))
            return refuse(kMsgTimesNotIncreasing);
    return FillBreakpoints(lists);
}

// Outside this range the word keeps only the low 16 bits: 70000 would come back as 70000 - 65536 =
// 4464.
bool FitsStoredWord(int value) { return value >= 0 && value <= 0xFFFF; }

CheckResult CheckTimeCondDialog(int page, int oldNumber, int newNumber, const BlockNumberTaken& taken,
                                const std::array<int, 6>& dateAndTime)
{
    if (auto refusal = CheckBlockDialog(page, oldNumber, newNumber, taken))
        return refusal;
    // The first field out of range ends the check; the message is the same for all six.
    for (int v : dateAndTime)
        if (!FitsStoredWord(v))
            return DialogRefusal{kMsgTimeFieldRange, kErrorCaption, MessageIcon::Warning, false, RestoreField::None};
    return std::nullopt;
}

// Index 0 is a real button, so only a negative selection falls back to the stored value.
int RadioGroupValue(int selected, int stored) { return selected < 0 ? stored : selected; }

} // namespace dcs::diagram
