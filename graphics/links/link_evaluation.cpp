// Evaluation of the filled shapes' dynamic links.
#include "graphics/links/link_evaluation.h"

namespace dcs::graphics {

std::optional<Color> RangeColour(const RangeTable& r, double v)
{
    const double t0 = r[0].value, t1 = r[1].value, t2 = r[2].value, t3 = r[3].value;
    if (v < t0)
        return r[0].colour;
    if (t1 >= t0 && t0 <= v && v < t1)
        return r[1].colour;
    if (t2 >= t1 && t1 <= v && v < t2)
        return r[2].colour;
    if (t3 >= t2 && t2 <= v && v < t3)
        return r[3].colour;
    if (v >= t3)
        return r[4].colour;
    return std::nullopt;
}

Color SwitchColour(const RangeTable& borderRanges, int firstState, int secondState)
{
    const int first = firstState != 0 ? 1 : 0, second = secondState != 0 ? 1 : 0;
    const int entry = (1 - first) * 2 + (1 - second);
    return borderRanges[static_cast<std::size_t>(entry)].colour;
}

int PackedBit(std::uint32_t word, int bit) { return bit >= 0 && bit < 32 ? static_cast<int>((word >> bit) & 1u) : 0; }

bool AnalogConditionHolds(int condition, double threshold, const PointReading& reading)
{
    switch (condition) {
    case 0: return reading.value > threshold;
    case 1: return reading.value <= threshold;
    case 2: return reading.alarmUnacknowledged;
    default: return false;
    }
}

bool DigitalConditionHolds(int condition, const PointReading& reading)
{
    switch (condition) {
    case 0: return reading.state == 0;
    case 1: return reading.state != 0;
    case 2: return reading.alarmUnacknowledged;
    default: return false;
    }
}

ShapeLook EvaluateFilledLinks(const FilledShape& s, const LinkInputs& in)
{
    ShapeLook look{s.fillColour, s.borderColour, false, false};
    const int bit = PackedBit(in.packedWord, s.packedBit);
    switch (s.linkKind) {
    case 0:
        if (s.fillRangeOn)
            look.fill = RangeColour(s.fillRanges, in.point.value).value_or(look.fill);
        if (s.borderRangeOn)
            look.border = RangeColour(s.borderRanges, in.point.value).value_or(look.border);
        break;
    case 1:
        if (s.stateColourOn)
            look.fill = in.point.state != 0 ? s.stateColour1 : s.stateColour0;
        break;
    case 2: look.fill = SwitchColour(s.borderRanges, in.point.state, in.second.state); break;
    case 3:
        if (s.stateColourOn)
            look.fill = bit != 0 ? s.stateColour1 : s.stateColour0;
        break;
    default: break;
    }
    const int digitalHide = s.UsesEllipseSheetRules() ? s.hideState : s.hideCondition;
    if (s.blink) {
        if (s.linkKind == 0)
            look.blinking = AnalogConditionHolds(s.blinkCondition, s.blinkThreshold, in.point);
        else if (s.linkKind == 1)
            look.blinking = DigitalConditionHolds(s.blinkState, in.second);
        else if (s.linkKind == 3)
            look.blinking = bit == (s.blinkState != 0 ? 1 : 0);
    }
    if (s.hideOn) {
        if (s.linkKind == 0)
            look.hidden = AnalogConditionHolds(s.hideCondition, s.hideThreshold, in.point);
        else if (s.linkKind == 1)
            look.hidden = DigitalConditionHolds(digitalHide, in.second);
        else if (s.linkKind == 3)
            look.hidden = bit == (s.hideState != 0 ? 1 : 0);
    }
    return look;
}

} // namespace dcs::graphics
