// Evaluation of the filled shapes' dynamic links.
#include "graphics/links/link_evaluation.h"

#include <cmath>

namespace dcs::graphics {

std::optional<Color> BandColour(const RangeTable& b, double v, BandRule rule, BandTable table)
{
    const double l1 = b[0].value, l2 = b[1].value, l3 = b[2].value, l4 = b[3].value, l5 = b[4].value;
    std::optional<Color> colour;
    // The tests do not exclude one another, so a later hit overwrites an earlier one. With limits
    // 30, 10, 20, 40 and v = 15, band 0 holds first, then band 2 holds as well and its colour
    // stays. A NaN fails every comparison and leaves the result empty, so callers keep their
    // colour through value_or.
    auto test = [&](bool holds, std::size_t band) {
        if (holds)
            colour = b[band].colour;
    };
    test(v < l1, 0);
    if (rule == BandRule::OpenFiveLimits) {
        test(l1 < l2 && l1 < v && v < l2, 1);
        test(l2 < l3 && l2 < v && v < l3, 2);
        test(l3 < l4 && l3 < v && v < l4, 3);
        if (l4 < l5) {
            test(l4 < v && v < l5, 4);
            // With L4 = 40 and L5 = 50, both 49 and 51 take the last band, while 50 fails both
            // strict tests.
            test(v > l5, 4);
        }
        return colour;
    }
    test(l1 <= l2 && l1 <= v && v < l2, 1);
    test(l2 <= l3 && l2 <= v && v < l3, 2);
    test(l3 <= l4 && l3 <= v && v < l4, 3);
    // This rule does not compare L4 with L5, so limits 40 and 35 still give 45 the last band; the
    // five-limit rules give it none.
    if (rule == BandRule::HalfOpenFourLimits) {
        test(v >= l4, 4);
    } else if (l4 <= l5) {
        if (table == BandTable::Line) {
            test(l4 <= v && v < l5, 4);
            test(v > l5, 4);
        } else {
            test(l4 <= v, 4);
        }
    }
    return colour;
}

bool ValueConditionHolds(int condition, double x, double v)
{
    switch (condition) {
    case 0: return v > x;
    case 1: return v < x;
    case 2: return std::fabs(v - x) < 0.1;
    default: return false;
    }
}

bool IsAlarmCondition(ConditionCodes codes, int condition)
{
    // Code 2 depends on where it was chosen: from a sheet page it means the alarm, from the
    // visibility dialog it means equality within 0.1.
    return condition == kAlarmCondition || (codes == ConditionCodes::SheetPage && condition == 2);
}

bool AnalogConditionHolds(ConditionCodes codes, int condition, double x, double v, bool unacknowledged)
{
    // The alarm codes and the sheet's code 1 must be settled before the shared test, which reads 2
    // as near equality and 1 as strictly below. At v = x = 50 the sheet's code 1 holds and the
    // dialog's does not.
    if (IsAlarmCondition(codes, condition))
        return unacknowledged;
    if (codes == ConditionCodes::SheetPage && condition == 1)
        return v <= x;
    return ValueConditionHolds(condition, x, v);
}

bool DigitalConditionHolds(int chosen, int state, bool unacknowledged)
{
    return chosen == kAlarmDigitalState ? unacknowledged : state == chosen;
}

std::optional<Color> SwitchColour(const RangeTable& lineBands, int firstState, int secondState)
{
    // Keeps the index below within 0 to 3; a state of 2 would make a factor negative and wrap it
    // to a huge unsigned value.
    if ((firstState != 0 && firstState != 1) || (secondState != 0 && secondState != 1))
        return std::nullopt;
    // States (1, 0) give 0 * 2 + 1 = 1, the second band, and (0, 0) give 2 + 1 = 3, the fourth.
    const auto band = static_cast<std::size_t>(1 - firstState) * 2 + static_cast<std::size_t>(1 - secondState);
    return lineBands[band].colour;
}

// The range is tested first because shifting a 32-bit word by a negative count or by 32 and more
// is undefined.
int PackedBit(std::uint32_t word, int bit) { return bit >= 0 && bit < 32 ? static_cast<int>((word >> bit) & 1u) : 0; }

const StateTableEntry* ActiveStateEntry(const StateTable& table, const std::array<int, kStateTableEntries>& values)
{
    for (std::size_t i = 0; i < kStateTableEntries; ++i)
        if (!table.entries[i].name.empty() && values[i] == 1)
            return &table.entries[i];
    return nullptr;
}

namespace {

std::optional<Color> stateEntryColour(const StateTableEntry& e, int on, Color colour, int tableFlashOn, int flashPhase)
{
    // An empty result, unlike a colour of 0, tells the caller to keep the colour it already has.
    if (on == 0)
        return std::nullopt;
    return tableFlashOn != 0 && flashPhase != 0 && e.flashOn != 0 ? e.flashColour : colour;
}

} // namespace

std::optional<Color> StateEntryFill(const StateTableEntry& e, int tableFlashOn, int flashPhase)
{
    return stateEntryColour(e, e.fillOn, e.fillColour, tableFlashOn, flashPhase);
}

std::optional<Color> StateEntryLine(const StateTableEntry& e, int tableFlashOn, int flashPhase)
{
    return stateEntryColour(e, e.lineOn, e.lineColour, tableFlashOn, flashPhase);
}

ShapeLook EvaluateFilledLinks(const FilledShape& s, const LinkInputs& in, const LinkRules& rules)
{
    // Starts from the static colours; each step below either overwrites them or leaves them, so
    // the order of the steps is the order of precedence.
    ShapeLook look{s.borderColour, s.fillColour, false};
    const int kind = s.linkKind;
    const bool digital = kind == 1 || kind == 3;
    if (kind == 0) {
        if (s.borderRangeOn == 1)
            look.line = BandColour(s.borderRanges, in.value, rules.bands, BandTable::Line).value_or(look.line);
        if (s.fillRangeOn == 1)
            look.fill = BandColour(s.fillRanges, in.value, rules.bands, BandTable::Fill).value_or(look.fill);
    }
    if (digital && rules.stateTable && s.stateTable.on != 0) {
        if (const StateTableEntry* e = ActiveStateEntry(s.stateTable, in.entryValues)) {
            look.fill = StateEntryFill(*e, s.stateTable.flashOn, in.flashPhase).value_or(look.fill);
            look.line = StateEntryLine(*e, s.stateTable.flashOn, in.flashPhase).value_or(look.line);
        }
    }
    if (digital) {
        // Any state other than 0 takes the second colour here, whereas SwitchColour rejects states
        // outside 0 and 1.
        if (s.stateLineColourOn == 1)
            look.line = in.firstState == 0 ? s.stateLineColour0 : s.stateLineColour1;
        if (s.stateColourOn == 1)
            look.fill = in.firstState == 0 ? s.stateColour0 : s.stateColour1;
    }
    // The switch takes its colour from the border bands yet paints only the fill; the line keeps
    // its static colour.
    if (kind == 2)
        look.fill = SwitchColour(s.borderRanges, in.firstState, in.secondState).value_or(look.fill);

    auto background = [&](bool hides) {
        look.line = look.fill = s.backColour;
        // The flag is only ever raised, so a blink that does not hide cannot undo an earlier hide.
        look.hidden = look.hidden || hides;
    };
    const bool unacknowledged = in.alarmAcknowledged == 0;
    constexpr ConditionCodes page = ConditionCodes::SheetPage;
    if (s.hideOn == 1) {
        // Link kind 3 compares with hideState directly, so 2 has no alarm meaning there, while
        // kind 1 goes through DigitalConditionHolds, where it has.
        if ((kind == 0 && AnalogConditionHolds(page, s.hideCondition, s.hideThreshold, in.value, unacknowledged)) ||
            (kind == 1 && DigitalConditionHolds(s.DigitalHideState(), in.secondState, unacknowledged)) ||
            (kind == 3 && rules.digitalHideOnPacked && in.secondState == s.hideState))
            background(true);
    }
    if (s.blink == 1 && in.blinkPhase == 0) {
        // Without alarm tests the alarm codes see false and never hold, but the other blink
        // conditions still work. Hiding above uses the unfiltered alarm state.
        const bool alarm = rules.alarmTests && unacknowledged;
        bool holds = false;
        if (kind == 0)
            holds = AnalogConditionHolds(page, s.blinkCondition, s.blinkThreshold, in.value, alarm);
        else if (kind == 1)
            holds = DigitalConditionHolds(s.blinkState, in.secondState, alarm);
        else if (kind == 3)
            holds = in.secondState == s.blinkState;
        if (holds)
            background(rules.blinkHides);
    }
    return look;
}

} // namespace dcs::graphics
