// CText: the static text of a picture (type code 13), one line in a chosen font and colour,
// written horizontally or downward, on a transparent or coloured background. Every drawing
// measures the text and sets the rectangle from it.
#pragma once

#include "graphics/model/property_pages.h"
#include "graphics/model/rect_shape.h"

#include <array>
#include <string>

namespace dcs::graphics {

// The stored escapement of text written downward (tenths of a degree).
inline constexpr int kDownwardEscapement = 2700;

class CText : public RectShape {
    DCS_DECLARE_SERIAL(CText)
public:
    CText();
    // The creation constructor of the text tool.
    CText(const CRect& rect, const std::string& text, int originX, int originY, int fontChosen, const LogFont& font,
          const std::string& faceName, Color textColour, Color backgroundColour);

    void Serialize(CArchive& ar) override;
    void MoveHandleTo(int, int, int) override {}
    void Flip(int) override {}
    void MoveTo(int x, int y) override;
    void DrawHandleDrag(DrawContext&, int, int, int) override {}
    // After OK the caller invalidates position grown by 10 and draws the text again, so that its
    // rectangle follows the new text and font.
    bool EditProperties(PropertyDialogs& dialogs) override;
    void Draw(DrawContext& dc) override;

    // The font a drawing selects (the default Arial of height 20 unless a font was chosen).
    LogFont DrawingFont() const;
    bool WritesDownward() const { return font.escapement != 0; }

    CPoint textOrigin;
    LogFont font;
    std::string faceName;
    int fontChosen = 0;
    std::string text = " ";
    Color textColour = 0;
    Color lastTextColour = 0;
    Color backgroundColour = 0;
    int transparent = 1;
    std::array<int, 2> reservedInts{0, 0};
    std::array<Color, 2> reservedColours{0x0000FF, 0xFF0000};
    // Dialog 193, kept with the object (not stored).
    TextDialogData textDialog;
};

// The font description of a new text: "Arial", height 16, weight 400, pitch and family 0x20.
LogFont DefaultTextFont();
// A face name cut to the 31 stored bytes of a font description (never inside a character).
std::string FontFaceName(const std::string& faceName);

} // namespace dcs::graphics
