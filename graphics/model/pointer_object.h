// CPointer: a filled triangle whose tip shows a point's value against a scale drawn elsewhere
// (type code 27); the station moves it up to its travel in its direction. The editor draws it at
// rest.
#pragma once

#include "graphics/model/display_dialog_data.h"
#include "graphics/model/rect_shape.h"

#include <array>
#include <string>

namespace dcs::graphics {

// Directions of travel: left to right, top to bottom, right to left, bottom to top.
namespace pointer_direction {
inline constexpr int Right = 0, Down = 1, Left = 2, Up = 3;
}

// The marker of the pointer's newer record, which also stores the travel axis.
inline constexpr int kPointerAxisMarker = 20050202;
// Axes of travel of the newer record: the tip moves right, left, down, up.
namespace pointer_axis {
inline constexpr int Right = 0, Left = 1, Down = 2, Up = 3;
}
// The axis of a record that stores none (the editor's): the direction read as the direction of
// travel; any other direction keeps the tip where it is.
int TravelAxisOfDirection(int direction);

class CPointer : public RectShape {
    DCS_DECLARE_SERIAL(CPointer)
public:
    CPointer();
    // The creation constructor: bound to station 1, point 0, kind AI.
    CPointer(const CRect& rect, Color colour);

    void Serialize(CArchive& ar) override;
    // Turns the rectangle a quarter about its centre, then changes the direction by the kind.
    void Flip(int kind) override;
    bool EditProperties(PropertyDialogs& dialogs) override;
    void Draw(DrawContext& dc) override;
    // The whole pointer, its unstored background colour too.
    void CopyFrom(const CDraw& other) override;

    Color colour = 0x008000;
    int direction = pointer_direction::Right;
    double maxValue = 1.0;
    double minValue = 0.0;
    int travel = 100;
    std::string reserved;
    // The newer record (after the marker 20050202) also stores the axis; a record read without it
    // takes the axis from the direction.
    bool axisStored = false;
    int travelAxis = pointer_axis::Right;
    Color background = 0xFFFFFF; // not stored
    PointerDialogData dialog;   // dialog 183 (not stored)
};

// The triangle's three corners for a direction (the tip last); direction 0 for any other.
std::array<CPoint, 3> PointerTriangle(const CRect& r, int direction);
// The direction after a flip of `kind`; other kinds and directions stay.
int FlippedPointerDirection(int direction, int kind);

void PresetPointerDialog(const CPointer& object, PointerDialogData& d);
// The dialog's OK check: the refusal message of the travel, or empty.
std::string CheckPointerDialog(const PointerDialogData& d);
void ApplyPointerDialog(const PointerDialogData& d, CPointer& object);

} // namespace dcs::graphics
