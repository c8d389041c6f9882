// CQVButton (type code 20): a push button on a picture, a raised face in its face colour with a
// centred caption. A click at a station does what a hot spot's does and, besides, writes AO and DO
// points of the database; it may ask for confirmation and the operator's password first, and its
// face may follow a digital point. Edited in the sheet "按钮属性" (pages 223 and 225).
#pragma once

#include "graphics/model/clickable.h"

namespace dcs::graphics {

class CQVButton : public ClickableObject {
    DCS_DECLARE_SERIAL(CQVButton)
public:
    CQVButton();
    // The drawing tool's constructor: the dragged rectangle and the view's foreground colour.
    CQVButton(const CRect& rect, Color textColour);

    void Serialize(CArchive& ar) override;
    bool EditProperties(PropertyDialogs& dialogs) override;
    void Draw(DrawContext& dc) override;
    // The face: the rectangle in `face` with a white 2-pixel outline, the 3D edge and the caption
    // centred in its font and `captionColour` on the face colour.
    void DrawButtonFace(DrawContext& dc, Color face, Color captionColour, bool raised);

    std::string text = "button";
    Color textColour = 0;
    Color faceColour = kButtonGrey;
    bool faceColourStored = true; // false for a record read without its marker (no face colour)
    LogFont font;
    std::string faceName;
    int electric = 0; // "ELECTRIC方式"
    int confirm = 0;  // "需要确认"
    std::string prompt = " ";
    int colourLink = 0; // the face follows the bound digital point (the binding, of its own kind)
    Color colour0 = kButtonGrey, colour1 = kButtonGrey;
};

// The 3D edge of a push button inside r: raised (light at the top and left, dark at the bottom and
// right) or sunken (the other way round).
void DrawButtonEdge(DrawContext& dc, const CRect& r, bool raised);

} // namespace dcs::graphics
