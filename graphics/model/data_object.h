// CData: the live value of one database point as text (type code 15). The editor draws the bound
// point's tag; the stations draw the value through the checked number format, with text and
// background colours that may follow five value bands each. Its size always follows its text.
#pragma once

#include "graphics/model/display_dialog_data.h"
#include "graphics/model/rect_shape.h"

#include <array>
#include <string>

namespace dcs::graphics {

class CData : public RectShape {
    DCS_DECLARE_SERIAL(CData)
public:
    CData();
    // The creation constructor: only the face name of `font` is kept; bound to station 1, point 0,
    // kind AI, "AI-001".
    CData(int originX, int originY, const LogFont& font, const std::string& faceName, Color textColour,
          Color fillColour, const std::string& valueFormat);

    void Serialize(CArchive& ar) override;
    void MoveHandleTo(int, int, int) override {}
    void MoveTo(int x, int y) override;
    void MoveBy(int dx, int dy) override;
    void DrawHandleDrag(DrawContext&, int, int, int) override {}
    bool EditProperties(PropertyDialogs& dialogs) override;
    void Draw(DrawContext& dc) override;

    LogFont DrawingFont() const;
    // With the show-unit flag: the unit of the first point of the bound kind with the bound number.
    void RefreshUnit(const PointDatabase& db);
    // The value as the stations show it: through the checked format, the unit after it.
    std::string ValueText(double v) const;

    CPoint textOrigin;
    LogFont font;
    CPoint textExtent;
    int fontChosen = 0;
    Color textColour = 0;
    Color backgroundColour = 0;
    std::string faceName;
    // A1, A2, B1, B2, C1, C2 (stored A1 A2 C1 C2 B1 B2)
    std::array<Color, 6> spareColours{0x8000, 0xFFFFFF, 255, 0xFF0000, 255, 0xFF0000};
    std::string valueFormat = "%5.4f";
    int transparent = 1;
    int showUnit = 0;
    std::string unit;
    ColourBands textBands;
    ColourBands backgroundBands;
    DataDialogData dialog; // dialog 165, kept with the object (not stored)
};

// Dialog 165 preset from the object.
void PresetDataDialog(const CData& object, DataDialogData& d);
// The dialog's OK check: the refusal message of the format text, or empty.
std::string CheckDataDialog(const DataDialogData& d);
// The OK write-back; returns how many "Wrong" messages it asks for (band 1 colour entry outside
// 0..17, once per band set).
int ApplyDataDialog(const DataDialogData& d, CData& object);

// The message that refuses a format text.
inline constexpr const char* kFormatRefused = "数据格式只能包含标志、宽度和精度，例如 5.4";

} // namespace dcs::graphics
