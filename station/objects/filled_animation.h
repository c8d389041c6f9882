// The animation the station's filled shapes share (the filled rectangle, ellipse and polygon and
// the rounded rectangle): their live inputs and the object update that writes them, the redraws
// the display tick makes (up to six per tick), and the per-tick redraw itself: change detection
// and skip rule, colour decision, move, drawing, the repaint of same-kind shapes beneath a hidden
// one, the repaint of overlapping groups, and what is remembered for the next tick. Each shape
// gives its figure and what it does differently (FilledTraits).
//
// The records are the drawing model's, read with the stations' names as follows: line bands =
// borderRanges (line colour change = borderRangeOn), fill bands = fillRanges (fill colour change
// = fillRangeOn), digital line colours = stateLineColourOn with stateLineColour0/1, digital fill
// colours = stateColourOn with stateColour0/1, hide = hideOn with hideCondition / hideThreshold
// (analog) and hideState (digital), blink = the header's blink flag with blinkCondition /
// blinkThreshold / blinkState, move = moveOn with the upper limit moveHigh and the lower limit
// moveLow, moveDistance, moveDirection, last drawn rectangle = moveOrigin, patterned fill =
// fillMode, hatch index = hatchStyle, fill pattern = fillStyle.
#pragma once

#include "graphics/links/link_evaluation.h"
#include "graphics/model/filled_shape.h"
#include "station/objects/station_inputs.h"
#include "station/objects/station_object.h"

#include <array>
#include <optional>

namespace dcs::station {

// When a per-tick redraw draws nothing because its blink could not show and nothing changed.
enum class SkipRule {
    None,      // always draws (the polygon)
    States,    // blink on an unacknowledged alarm that is acknowledged, both states unchanged
    Rectangle, // as States, or a digital blink whose state is not met; the entries count as changes
};

struct FilledTraits {
    SkipRule skip = SkipRule::None;
    graphics::LinkRules rules;        // the per-tick colour decision
    bool repaintsGroups = true;       // overlapping groups are repainted after drawing
    bool groupsWhenSuppressed = true; // ... also while the suppression switch is set
    bool repaintsHidden = true;       // same-kind shapes beneath a hidden one are repainted
};

// What one per-tick redraw did.
enum class Redrawn {
    Skipped, // the skip rule held: nothing drawn
    Moved,   // the moving shape was drawn where its value puts it (nothing remembered)
    Drawn,   // drawn in place; the states it saw are remembered
};

class FilledAnimation : public StationObject {
public:
    // The entries' point values, written by the object update.
    std::array<int, graphics::kStateTableEntries> entryValues{};
    // What the last completed ordinary redraw saw; -1 before the first, so that it always draws.
    std::array<int, graphics::kStateTableEntries> previousEntryValues{};
    int previousFirstState = -1;
    int previousSecondState = -1;
    int previousAlarmAcknowledged = -1;

    // The object update: the value and the alarm flag of analog links, the entry values of a
    // digital link with its state table on (`stateTable` false: the shape has none), the two
    // states of digital and three-position links, the packed bit of packed links.
    void UpdateInputs(const StationInputs& inputs, bool stateTable);

    // The figure at `at` with the pen and brush selected (a rectangle, an ellipse, the polygon's
    // vertices over `at`, the rounded rectangle with its corner size).
    virtual void DrawFigure(DrawContext& dc, const CRect& at) = 0;
    // The figure with its own static colours at its drawing rectangle, or, moving, where its value
    // puts it.
    void DrawStaticFigure(DrawContext& dc);
    // The full repaint of a linked shape: the figure in place in the colours the rules decide from
    // the inputs as they stand, the alarm tests of blinking left out; a moving shape as its tick
    // draws it, in its static colours where its value puts it (RepaintedPlace).
    void DrawDecided(DrawContext& dc, graphics::LinkRules rules);
    // Where the tick draws a moving shape (an analog link with move on); none for a shape that does
    // not move or whose direction draws nothing.
    std::optional<CRect> MovedPlace();

    // The per-tick redraw with the shape's traits.
    Redrawn RedrawFilled(DrawContext& dc, const FilledTraits& traits);

protected:
    virtual graphics::FilledShape& Shape() = 0;

    // The inputs of the colour decision.
    graphics::LinkInputs Inputs();
    // The figure at `at` with a solid pen of the line width and a solid brush.
    void DrawWith(DrawContext& dc, Color line, Color fill, const CRect& at);

private:
    bool Skips(SkipRule rule);
    void Move(DrawContext& dc);
    void RepaintSameKind(DrawContext& dc);
    void RepaintGroups(DrawContext& dc);
};

// The calls of the display tick for a filled rectangle, ellipse or polygon, in this order: (1) an
// analog link with line or fill colour change or move; (2) a digital link with digital line or
// fill colours; (3) hiding or blinking, after the blink phase is flipped; (4) the state table on,
// after the flash phase is flipped when the table flashes; (5) a three-position link; (6) a packed
// link. The rounded rectangle has no state table: its calls are (1), (2), (3), (5), (6). Without
// `packed` call (6) is left out (the nested pop-up windows do not redraw packed links).
template <class Shape>
void TickFilledShape(Shape& shape, DrawContext& dc, bool stateTable, bool packed = true)
{
    const int kind = shape.linkKind;
    if (kind == 0 && (shape.borderRangeOn != 0 || shape.fillRangeOn != 0 || shape.moveOn != 0))
        shape.DrawDynamic(dc);
    if (kind == 1 && (shape.stateLineColourOn != 0 || shape.stateColourOn != 0))
        shape.DrawDynamic(dc);
    if (shape.hideOn != 0 || shape.blink != 0) {
        FlipPhase(BlinkPhase(shape));
        shape.DrawDynamic(dc);
    }
    if (stateTable && shape.stateTable.on != 0) {
        if (shape.stateTable.flashOn != 0)
            FlipPhase(shape.flashPhase);
        shape.DrawDynamic(dc);
    }
    if (kind == 2)
        shape.DrawDynamic(dc);
    if (packed && kind == 3)
        shape.DrawDynamic(dc);
}

// The overlap test of the repaints: with this shape's rectangle (L, T, R, B) and the other's
// (l, t, r, b), all comparisons strict, a corner of the other lies inside, one of its edges crosses
// this shape, or it covers or crosses it. Rectangles that only touch or share an edge coordinate
// without any of these do not overlap.
bool RepaintOverlap(const CRect& shape, const CRect& other);

// The shift of a moving shape: trunc((v - lower) * distance / (upper - lower)); none when the two
// limits are equal (or the value is no number).
int MoveOffset(double v, double upper, double lower, int distance);
// The rectangle shifted by the offset in a direction (0 right, 1 left, 2 up, 3 down); none for
// another direction.
std::optional<CRect> MovedRect(const CRect& home, int offset, int direction);
// Erases where a moving shape was drawn last: that rectangle grown by 2, in the background colour.
void EraseMoved(DrawContext& dc, const CRect& last, Color background);

// The filled shapes' fill by their pattern: patterned fill with a pattern below 6 a hatched brush
// (the hatch index as its style), pattern 6 no brush, 7 and above the brush in force; otherwise a
// solid brush. Selects it into the context.
void SelectPatternBrush(DrawContext& dc, const graphics::FilledShape& shape);

// The station's defaults of the filled shapes' settings where they differ from the editor's: line
// colour white, line ranges black at 1.0, fill ranges white at 1.0.
void SetStationDefaults(graphics::FilledShape& shape);

} // namespace dcs::station
