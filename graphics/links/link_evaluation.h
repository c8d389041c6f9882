// The dynamic links of the filled shapes evaluated against live inputs, as the operator stations
// show them and the editor previews them: the colour bands of a value (three band rules), the
// digital, three-position and state-table colours, and the hide and blink conditions, decided in
// one order so that a later rule overrides an earlier one.
#pragma once

#include "graphics/model/filled_shape.h"

#include <array>
#include <cstdint>
#include <optional>

namespace dcs::graphics {

// How a value picks one of five bands (colour Ci, limit Li). The tests are made in band order and
// the last one that holds decides; when none holds the colour stays as it was.
enum class BandRule {
    // v < L1: C1; L1 <= v < L2 (when L1 <= L2): C2; likewise C3, C4; v >= L4: C5. L5 is unused;
    // with rising limits a value on a limit belongs to the upper band.
    HalfOpenFourLimits,
    // v < L1: C1; L1 < v < L2 (when L1 < L2): C2; likewise C3, C4; when L4 < L5: L4 < v < L5 or
    // v > L5: C5. A value on a limit takes no band.
    OpenFiveLimits,
    // As the half-open rule up to C4; when L4 <= L5: line bands L4 <= v < L5 or v > L5 (so L5
    // itself takes none), fill bands L4 <= v: C5.
    HalfOpenFiveLimits,
};
enum class BandTable { Line, Fill };

std::optional<Color> BandColour(const RangeTable& bands, double v, BandRule rule, BandTable table = BandTable::Line);

// The condition codes of hiding and blinking on a value: 0 v > x, 1 v < x, 2 |v - x| < 0.1;
// other codes never hold (the blink's code 3, an unacknowledged alarm, is tested by the caller).
bool ValueConditionHolds(int condition, double x, double v);
inline constexpr int kAlarmCondition = 3;    // blink condition: the point's alarm is unacknowledged
inline constexpr int kAlarmDigitalState = 2; // digital blink state: likewise

// Where a stored analog hide or blink condition was chosen. The animation sheet's pages (filled
// shapes, lines, groups) offer ">", "<=" and "报警未确认" as 0, 1 and 2; the visibility dialog of
// the animation link dialog (polylines, bitmaps) ">", "<", "=" (within 0.1) and "报警未确认" as 0
// to 3. Code 3 is an unacknowledged alarm for both.
enum class ConditionCodes { SheetPage, VisibleDialog };
// Whether the condition holds for the value v against x, `unacknowledged` telling whether the
// point's last alarm waits for acknowledgement.
bool AnalogConditionHolds(ConditionCodes codes, int condition, double x, double v, bool unacknowledged);
// Whether the condition is the alarm's (it holds only while the alarm is unacknowledged).
bool IsAlarmCondition(ConditionCodes codes, int condition);
// A digital hide or blink state chosen as 0 or 1 holds when the point is in it; 2 ("报警未确认")
// while the point's last alarm is unacknowledged.
bool DigitalConditionHolds(int chosen, int state, bool unacknowledged);

// The colour of a three-position switch from the first four line bands: C1 for states (1, 1), C2
// (1, 0), C3 (0, 1), C4 (0, 0); none for any other pair.
std::optional<Color> SwitchColour(const RangeTable& lineBands, int firstState, int secondState);

// Bit n (0 to 31) of a block's value word; 0 for a bit outside.
int PackedBit(std::uint32_t word, int bit);

// The first state-table entry with a name whose point is exactly 1; null when none.
const StateTableEntry* ActiveStateEntry(const StateTable& table, const std::array<int, kStateTableEntries>& values);
// The entry's fill (line) colour when its fill (line) switch is on; its flash colour instead while
// the table flashes, the flash phase is not 0 and the entry's flash switch is on.
std::optional<Color> StateEntryFill(const StateTableEntry& entry, int tableFlashOn, int flashPhase);
std::optional<Color> StateEntryLine(const StateTableEntry& entry, int tableFlashOn, int flashPhase);

// The live inputs of one evaluation.
struct LinkInputs {
    double value = 0.0;        // the bound point's value (a float widened)
    int firstState = 0;        // the bound point's digital state
    int secondState = 0;       // the second point's state, or the packed bit
    int alarmAcknowledged = 1; // 0 while the point (the second point for digital links) has an unacknowledged alarm
    std::array<int, kStateTableEntries> entryValues{};
    int blinkPhase = 0; // the blink shows while it is 0
    int flashPhase = 0;
};

// What differs between the shapes and between their per-tick and full drawings.
struct LinkRules {
    BandRule bands = BandRule::HalfOpenFourLimits;
    bool stateTable = true;           // link kinds 1 and 3 use the state table when it is on
    bool digitalHideOnPacked = true;  // the digital hide applies to link kind 3 as well as 1
    bool alarmTests = true;           // the blink's alarm conditions take part
    bool blinkHides = true;           // a blink makes the shape count as hidden
};

struct ShapeLook {
    Color line = 0;
    Color fill = 0;
    bool hidden = false; // painted in the background colour
    friend bool operator==(const ShapeLook&, const ShapeLook&) = default;
};

// The colour decision: the static colours, then for analog links the bands, for digital and
// packed links the state table and the digital colours, for the three-position switch its colour,
// then hiding and blinking (both in the background colour).
ShapeLook EvaluateFilledLinks(const FilledShape& shape, const LinkInputs& inputs, const LinkRules& rules);

} // namespace dcs::graphics
