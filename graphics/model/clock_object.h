// CClock: a date or time as text (type code 14), formatted with one of seven formats; the stations
// format the current time, the editor the stored one. Its size always follows its text.
#pragma once

#include "graphics/model/display_dialog_data.h"
#include "graphics/model/rect_shape.h"

#include <string>

namespace dcs::graphics {

class CClock : public RectShape {
    DCS_DECLARE_SERIAL(CClock)
public:
    CClock();
    // The creation constructor: only the face name of `font` is kept.
    CClock(const CRect& rect, int originX, int originY, const LogFont& font, const std::string& faceName,
           const std::string& text, Color textColour, Color backgroundColour);

    void Serialize(CArchive& ar) override;
    // The text origin +100, +100 and the rectangles +30, +30.
    void OffsetForPaste() override;
    void MoveHandleTo(int, int, int) override {}
    void MoveTo(int x, int y) override;
    void DrawHandleDrag(DrawContext&, int, int, int) override {}
    bool EditProperties(PropertyDialogs& dialogs) override;
    void Draw(DrawContext& dc) override;

    LogFont DrawingFont() const;

    CPoint textOrigin;
    LogFont font;
    CPoint textExtent;
    std::string text = " ";
    int fontChosen = 0;
    Color textColour = 0;
    Color backgroundColour = 0;
    std::string faceName;
    Color secondColour = 0;
    CTime time{};
    std::string format = "%H:%M:%S";
    std::string formattedText; // of the last draw, not stored
    int formatIndex = 5;
    int transparent = 1;
    TimeFormatData dialog; // dialog 166, kept with the object (not stored)
};

// Dialog 166 preset from the clock; the font picked in an earlier opening is forgotten.
void PresetTimeFormatDialog(const CClock& object, TimeFormatData& d);
void ApplyTimeFormatDialog(const TimeFormatData& d, CClock& object);

} // namespace dcs::graphics
