// The dynamic links of the filled shapes evaluated against point values, as the operator stations
// show them: the colour by value ranges, digital states, three-position switches or packed bits,
// and whether the blink and hide conditions hold.
#pragma once

#include "graphics/model/filled_shape.h"

#include <cstdint>
#include <optional>

namespace dcs::graphics {

// The live reading of one point.
struct PointReading {
    double value = 0.0;
    int state = 0; // digital state 0 or 1
    bool alarmUnacknowledged = false;
};

// What a shape's links read: the bound point, the second point (the three-position switch's second
// point and the digital point of blink and hide, which the shape keeps in highLimit and lowLimit)
// and the state word of the packed point's block.
struct LinkInputs {
    PointReading point;
    PointReading second;
    std::uint32_t packedWord = 0;
};

// How the shape is shown.
struct ShapeLook {
    Color fill = 0;
    Color border = 0;
    bool blinking = false; // the blink condition holds
    bool hidden = false;   // the hide condition holds
    friend bool operator==(const ShapeLook&, const ShapeLook&) = default;
};

// The colour of value v in a range table: c0 below t0, c1 from t0 below t1, c2 from t1 below t2,
// c3 from t2 below t3, c4 from t3 on, a middle colour only when its upper value is not below its
// lower one; none when no range takes v.
std::optional<Color> RangeColour(const RangeTable& ranges, double v);

// The colour of a three-position switch for the states of its two points: borderRanges colour
// 0, 1, 2, 3 for "11", "10", "01", "00".
Color SwitchColour(const RangeTable& borderRanges, int firstState, int secondState);

// Bit n of a block's state word (0 for a bit outside 0 to 31).
int PackedBit(std::uint32_t word, int bit);

// Whether an analog condition holds: 0 value above the threshold, 1 at or below it, 2 alarm not
// acknowledged.
bool AnalogConditionHolds(int condition, double threshold, const PointReading& reading);
// Whether a digital condition holds: 0 state 0, 1 state 1, 2 alarm not acknowledged.
bool DigitalConditionHolds(int condition, const PointReading& reading);

ShapeLook EvaluateFilledLinks(const FilledShape& shape, const LinkInputs& inputs);

} // namespace dcs::graphics
