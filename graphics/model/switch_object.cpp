// CSwitch: record, drawing of the bound point's name, moves and copy.
#include "graphics/model/switch_object.h"

#include "graphics/model/picture_geometry.h"
#include "graphics/model/property_dialogs.h"
#include "graphics/model/record_io.h"
#include "graphics/model/stored_font.h"
#include "graphics/model/text_object.h"

namespace dcs::graphics {

// Stores, moves, draws and edits a switch, which appears in the editor as the name of its bound
// point. Draw measures that name and rewrites the rectangle from it, so a changed name or font
// reaches the object's size at the next drawing. The rectangle's top left corner leads and the
// text origin follows it after a move. Editing goes through a separate dialog record that is
// applied on OK.
DCS_IMPLEMENT_SERIAL(CSwitch, &CDraw::classCRuntime, 1)

CSwitch::CSwitch() : RectShape(30, true), font(DisplayObjectFont()) {}

// The view's font description is ignored; the object starts from DisplayObjectFont, and an empty
// face name becomes "Arial".
CSwitch::CSwitch(int originX, int originY, int viewFontChosen, const LogFont& font_, const std::string& faceName_,
                 Color textColour_, Color backgroundColour_)
    : RectShape(30, true), textOrigin{originX, originY}, font(DisplayObjectFont()), fontChosen(viewFontChosen),
      textColour(textColour_), backgroundColour(backgroundColour_), faceName(faceName_.empty() ? "Arial" : faceName_),
      text0("0"), text1("1")
{
    (void)font_;
    station = 1;
    pointKind = 4;
    pointNumber = 0;
    pointName = "DI-001";
}

// One sequence serves loading and storing, so moving a field changes the record format in both
// directions.
void CSwitch::Serialize(CArchive& ar)
{
    CDraw::Serialize(ar);
    ExchangeRect(ar, shapeRect);
    ExchangePoint(ar, textOrigin);
    // The face-name place of the stored font description belongs to the face name member; the
    // description keeps its own face.
    std::string storedFace = faceName;
    const std::string ownFace = font.faceName;
    ExchangeStoredFont(ar, font, storedFace);
    if (ar.IsLoading()) {
        faceName = storedFace;
        font.faceName = ownFace;
    }
    ExchangeRawPoint(ar, textExtent);
    ar.Exchange(fontChosen);
    ExchangeColour(ar, textColour);
    ExchangeColour(ar, backgroundColour);
    ar.ExchangeAll(spareText, text0, text1, transparent);
    ExchangeColour(ar, text0Colour);
    ExchangeColour(ar, text1Colour);
    ExchangeColour(ar, background0);
    ExchangeColour(ar, background1);
    ar.ExchangeAll(connectionKind, packedStation, packedBlock, packedType, packedBit);
}

void CSwitch::MoveTo(int x, int y)
{
    // The base class moves the rectangle first; the origin is then read from its new corner.
    RectShape::MoveTo(x, y);
    textOrigin = TopLeft(shapeRect);
}

void CSwitch::MoveBy(int dx, int dy)
{
    RectShape::MoveBy(dx, dy);
    textOrigin = TopLeft(shapeRect);
}

// Works on a copy, so the description keeps its own face, which Serialize preserves as well.
LogFont CSwitch::DrawingFont() const
{
    LogFont f = font;
    f.faceName = FontFaceName(faceName);
    return f;
}

void CSwitch::Draw(DrawContext& dc)
{
    textOrigin = TopLeft(shapeRect);
    dc.Save();
    dc.SetTextColor(textColour);
    dc.SetBackground(transparent != 1, backgroundColour);
    dc.SetFont(DrawingFont());
    dc.Text(textOrigin.x, textOrigin.y, pointName);
    // Measured after SetFont and before Restore, since the size depends on the selected font.
    textExtent = {dc.TextWidth(pointName), dc.TextHeight()};
    // With origin (10, 20) and extent 48 by 16 the rectangle is (10, 20, 58, 36). The sums are
    // formed in 64 bits, so they cannot overflow before the clamp.
    shapeRect = {textOrigin.x, textOrigin.y, ClampCoordinate(std::int64_t{textOrigin.x} + textExtent.x),
                 ClampCoordinate(std::int64_t{textOrigin.y} + textExtent.y)};
    position = shapeRect;
    dc.Restore();
    // Comes after the rectangle has its new size.
    if (selected == 1)
        InvertHandles(dc);
}

std::string PackedPointName(int block, int bit) { return std::to_string(block) + "-" + std::to_string(bit); }

bool CSwitch::EditProperties(PropertyDialogs& dialogs)
{
    SwitchDialogData d;
    PresetSwitchDialog(*this, d);
    // A cancelled dialog has changed the local record at most, so the object stays as it was.
    if (!dialogs.RunSwitchDialog(d))
        return false;
    ApplySwitchDialog(d, *this);
    return true;
}

} // namespace dcs::graphics
