// CSwitch (type code 26): one digital signal shown as text, a text for the value 0 and one for 1,
// each with its own colours. The signal is a digital point or one bit of a block's packed state
// word. The editor draws the bound point's name; its size always follows that text.
#pragma once

#include "graphics/model/rect_shape.h"

#include <string>

namespace dcs::graphics {

// Connection kinds of a switch.
namespace switch_link {
inline constexpr int DataPoint = 0, PackedPoint = 1;
}

class CSwitch : public RectShape {
    DCS_DECLARE_SERIAL(CSwitch)
public:
    CSwitch();
    // The creation constructor: the text origin and the view's font choice and colours; of `font`
    // only the face name (`faceName`) and the flag take effect.
    CSwitch(int originX, int originY, int viewFontChosen, const LogFont& font, const std::string& faceName,
            Color textColour, Color backgroundColour);

    void Serialize(CArchive& ar) override;
    void MoveHandleTo(int, int, int) override {}
    void MoveTo(int x, int y) override;
    void DrawHandleDrag(DrawContext&, int, int, int) override {}
    void MoveBy(int dx, int dy) override;
    bool EditProperties(PropertyDialogs& dialogs) override;
    void Draw(DrawContext& dc) override;

    // The font the text is drawn in: the description with the face name member as face.
    LogFont DrawingFont() const;

    // shapeRect is the text rectangle.
    CPoint textOrigin;
    LogFont font;
    CPoint textExtent;
    int fontChosen = 0;
    Color textColour = 0;
    Color backgroundColour = 0xFFFFFF;
    std::string faceName;
    std::string spareText;
    std::string text0 = "开关量";
    std::string text1 = "开关量";
    int transparent = 1;
    Color text0Colour = 0;
    Color text1Colour = 0;
    Color background0 = 0xFFFFFF;
    Color background1 = 0xFFFFFF;
    int connectionKind = switch_link::DataPoint;
    int packedStation = 1;
    int packedBlock = 0;
    int packedType = 0;
    int packedBit = 0;
};

// The point name of a packed point: block number and bit joined by "-" ("12-3").
std::string PackedPointName(int block, int bit);

} // namespace dcs::graphics
