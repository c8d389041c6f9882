// FilledShape: what the four filled shapes with dynamic links (CSolEllipse, CSolidRect,
// CSolRoundRect, CSolPolygon) share: the border pen and fill attributes, one link kind and one
// bound point for colour change by value ranges or digital states, blink, hide and move, the
// packed-point reference, the reserved fields their records keep, the common tail of their
// records and their property sheet. Each class stores the head of its record in its
// own order. The records come in two forms: the editor's, and the operator stations' with up to
// five ranges per table and (rectangle, ellipse, polygon) date markers announcing a state table;
// both are read. A record is written in the form it was read (one made in the editor in the
// editor's); the stations' classes write theirs.
#pragma once

#include "graphics/model/property_pages.h"
#include "graphics/model/rect_shape.h"
#include "graphics/model/state_table.h"

#include <array>
#include <string>

namespace dcs::graphics {

// One entry of a range table: colour i is shown while the value lies in range i.
struct ColourRange {
    Color colour = 0;
    double value = 1.0;
    int reserved = 15;
    friend bool operator==(const ColourRange&, const ColourRange&) = default;
};
using RangeTable = std::array<ColourRange, 5>;
inline constexpr int kRangeTableSize = 5;

class FilledShape : public RectShape {
public:
    // Quarter turn of the rectangle for kinds 0 and 1; the mirrors change nothing.
    void Flip(int kind) override;
    bool EditProperties(PropertyDialogs& dialogs) override;

    // The sheet's title ("实圆形属性", "实矩形属性", "圆角矩形属性").
    virtual const char* SheetTitle() const = 0;
    // The ellipse hands the sheet's names over unconditionally, keeps the digital hide state in
    // hideState and takes a pattern entry only when it is not 0; the others take a page's point
    // only when its name is set, keep the digital hide state in hideCondition, pass their type
    // code to page 219 and always take the pattern entry.
    virtual bool UsesEllipseSheetRules() const { return false; }
    // The state of a digital link's point that hides the shape, where the class's sheet keeps it:
    // the ellipse in hideState, the other classes in hideCondition. (A packed-point hide keeps its
    // state in hideState in every class.)
    int& DigitalHideState() { return UsesEllipseSheetRules() ? hideState : hideCondition; }
    int DigitalHideState() const { return UsesEllipseSheetRules() ? hideState : hideCondition; }

    // Static attributes
    int lineWidth = 1;
    Color borderColour = 0;
    Color fillColour = 0;
    int fillMode = 0;   // 0 solid fill, 1 as fillStyle says
    int hatchStyle = 0; // hatch code (see the class's drawing)
    int fillStyle = 0;  // entry of the fill-style list: 0-5 hatches, 6 none, 7 shaded

    // Dynamic-link data
    int linkKind = -1; // -1 none, 0 analog, 1 digital, 2 three-position switch, 3 packed point
    int fillRangeOn = 0;
    RangeTable fillRanges{};
    int borderRangeOn = 0;
    RangeTable borderRanges{};
    int stateColourOn = 0;
    Color stateColour0 = 0xC0C0C0;
    Color stateColour1 = 0xC0C0C0;
    // The border colour by the digital state (the stations use it; this editor never sets it).
    int stateLineColourOn = 0;
    Color stateLineColour0 = 0;
    Color stateLineColour1 = 0;
    int blinkCondition = 0; // analog: 0 ">", 1 "<=", 2 alarm unacknowledged
    double blinkThreshold = 1.0;
    int blinkState = 0;     // digital: 0, 1 or 2 alarm unacknowledged; packed: 0 or 1
    int hideOn = 0;
    int hideCondition = 0;
    double hideThreshold = 1.0;
    int hideState = 0;
    int moveOn = 0;
    // "上限" and "下限", stored in this order: the operator stations move the whole distance at
    // the upper limit and not at all at the lower one.
    double moveHigh = 1.0;
    double moveLow = 0.0;
    int moveDistance = 100;
    int moveDirection = 0; // 0 right, 1 left, 2 up, 3 down
    CRect moveOrigin; // also where the stations last drew the moving shape
    int packedStation = 1;
    int packedBlock = 0;
    int packedType = 0; // 0 "DEVICE" ... 7 "ANMSEX"
    int packedBit = 0;

    // Reserved fields: stored and copied, no meaning.
    std::array<std::string, 5> reservedStrings; // three in the head, two in the tail
    std::array<int, 4> reservedFifteens{15, 15, 15, 15};

    // The stations' form: the range counts (0 to 5; the polygon stores them and always holds five
    // ranges) and the state table (rectangle, ellipse, polygon) with the markers that announce it.
    int borderRangeCount = kRangeTableSize;
    int fillRangeCount = kRangeTableSize;
    StateTable stateTable;
    RecordMarkers markers;

    // The property sheet, kept with the object (not stored).
    DynamicSheet sheet;

protected:
    FilledShape();
    FilledShape(const CRect& rect, Color border, Color fill, int width);

    // Border range count, fill range count; a count outside 0 to 5 refuses the record. Given
    // `newestLayout` (the markers' flag), the marker of the table's newest layout may precede them:
    // loading sets the flag, storing writes the marker when it is set.
    void ExchangeRangeCounts(CArchive& ar, bool* newestLayout = nullptr);
    // `count` entries from the first: colour, value, reserved, or with valueFirst value, colour,
    // reserved.
    static void ExchangeRanges(CArchive& ar, RangeTable& ranges, int count, bool valueFirst);
    // The three reserved strings of the head.
    void ExchangeHeadStrings(CArchive& ar);
    // The tail of the record; the gradient fields only where the class has them.
    void ExchangeTail(CArchive& ar, int* gradientSteps, int* gradientDirection);
    LogPen BorderPen() const { return LogPen{PS_SOLID, {lineWidth, lineWidth}, borderColour}; }
};

} // namespace dcs::graphics
