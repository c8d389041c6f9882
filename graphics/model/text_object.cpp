// CText: record, drawing and the text dialog.
#include "graphics/model/text_object.h"

#include "graphics/model/picture_geometry.h"
#include "graphics/model/property_dialogs.h"
#include "graphics/model/record_io.h"
#include "graphics/model/stored_font.h"
#include "platform/text/text.h"

namespace dcs::graphics {

// Stores, draws and edits a text whose rectangle is a result of drawing: Draw selects the font,
// measures the text and writes the size back to shapeRect and position. The direction is held in
// font.escapement and applies even when no font was chosen. The face name is kept twice, whole in
// faceName for drawing and shortened in font.faceName. EditProperties changes fields without
// measuring, so the rectangle is out of date until the next Draw.
DCS_IMPLEMENT_SERIAL(CText, &CDraw::classCRuntime, 1)

namespace {
constexpr std::uint8_t kDefaultCharSet = 1;
constexpr std::size_t kFaceNameBytes = 31;
} // namespace

LogFont DefaultTextFont()
{
    LogFont f;
    f.height = 16;
    f.weight = 400;
    f.pitchAndFamily = 0x20;
    f.faceName = "Arial";
    return f;
}

// The limit counts GBK bytes, not UTF-8 bytes. Sixteen two-byte characters take 32 bytes, so the
// loop stops at 30 and keeps fifteen. A name that fits is returned as it came, without a
// conversion back.
std::string FontFaceName(const std::string& faceName)
{
    const std::string gbk = utf8ToGbk(faceName);
    if (gbk.size() <= kFaceNameBytes)
        return faceName;
    // Step over whole characters: a byte from 0x81 on opens a two-byte character.
    std::size_t cut = 0;
    while (cut < gbk.size()) {
        std::size_t len = static_cast<unsigned char>(gbk[cut]) >= 0x81 && cut + 1 < gbk.size() ? 2 : 1;
        if (cut + len > kFaceNameBytes)
            break;
        cut += len;
    }
    return gbkToUtf8(gbk.substr(0, cut));
}

CText::CText() : RectShape(30, true), font(DefaultTextFont()) {}

CText::CText(const CRect& rect, const std::string& text_, int originX, int originY, int fontChosen_,
             const LogFont& font_, const std::string& faceName_, Color textColour_, Color backgroundColour_)
    : RectShape(30, true), textOrigin{originX, originY}, font(font_), faceName(faceName_), fontChosen(fontChosen_),
      text(text_), textColour(textColour_), backgroundColour(backgroundColour_)
{
    font.faceName = FontFaceName(font.faceName);
    shapeRect = rect;
    position = rect;
}

void CText::Serialize(CArchive& ar)
{
    // The order of these exchanges is the layout of the stored record, so moving one would misread
    // existing pictures.
    CDraw::Serialize(ar);
    ExchangeRect(ar, shapeRect);
    ExchangePoint(ar, textOrigin);
    ExchangeStoredFont(ar, font, faceName);
    ar.ExchangeAll(reservedInts[0], reservedInts[1], text, fontChosen);
    ExchangeColour(ar, lastTextColour);
    ExchangeColour(ar, backgroundColour);
    ExchangeColour(ar, textColour);
    ExchangeColour(ar, reservedColours[0]);
    ExchangeColour(ar, reservedColours[1]);
    ar.Exchange(transparent);
}

void CText::MoveTo(int x, int y)
{
    RectShape::MoveTo(x, y);
    textOrigin = TopLeft(shapeRect);
}

LogFont CText::DrawingFont() const
{
    LogFont f;
    if (fontChosen == 0) {
        f.height = 20;
        f.weight = 400;
        f.charSet = kDefaultCharSet;
        f.pitchAndFamily = 0x20;
        f.faceName = "Arial";
    } else {
        f = font;
        f.faceName = faceName;
    }
    if (WritesDownward()) {
        f.escapement = fontChosen == 0 ? kDownwardEscapement : font.escapement;
        // On Windows a leading "@" selects the variant of a font meant for vertical writing, with
        // East Asian characters rotated.
        f.faceName = "@" + f.faceName;
    } else {
        f.escapement = 0;
    }
    return f;
}

void CText::Draw(DrawContext& dc)
{
    position = shapeRect;
    textOrigin = TopLeft(shapeRect);
    lastTextColour = textColour;
    dc.Save();
    dc.SetTextColor(textColour);
    dc.SetBackground(transparent != 1, backgroundColour);
    // The font must be selected before measuring, since the width and height below depend on it.
    dc.SetFont(DrawingFont());
    const int cx = dc.TextWidth(text), cy = dc.TextHeight();
    const int x = textOrigin.x, y = textOrigin.y;
    if (WritesDownward()) {
        // Downward text extends to the left of its starting point, so it starts one text height to
        // the right. A text 60 wide and 20 high at (10, 10) starts at (30, 10) and fills {10, 10,
        // 30, 70}. The sums are made in 64 bits and clamped so that they cannot overflow an int.
        dc.Text(ClampCoordinate(static_cast<std::int64_t>(x) + cy), y, text);
        position = {x, y, ClampCoordinate(static_cast<std::int64_t>(x) + cy),
                    ClampCoordinate(static_cast<std::int64_t>(y) + cx)};
    } else {
        dc.Text(x, y, text);
        position = {x, y, ClampCoordinate(static_cast<std::int64_t>(x) + cx),
                    ClampCoordinate(static_cast<std::int64_t>(y) + cy)};
    }
    shapeRect = position;
    dc.Restore();
    if (selected == 1)
        InvertHandles(dc);
}

bool CText::EditProperties(PropertyDialogs& dialogs)
{
    TextDialogData& d = textDialog;
    d.text = text;
    d.font = font;
    d.faceName = faceName;
    d.fontChosen = fontChosen != 0;
    d.transparent = transparent != 0;
    d.alwaysInFront = blink != 0;
    // The dialog opens on the text's own direction: "竖排文字" for a text written downwards.
    d.direction = font.escapement != 0 ? 1 : 0;
    // Cleared before each run because textDialog outlives the call; a flag left from an earlier
    // run would otherwise replace the text.
    d.editText = false;
    // On cancel the text's own fields are untouched, though textDialog may keep what was entered.
    if (!dialogs.RunTextDialog(d))
        return false;
    transparent = d.transparent ? 1 : 0;
    blink = d.alwaysInFront ? 1 : 0;
    if (d.editText)
        text = d.text;
    fontChosen = d.fontChosen ? 1 : 0;
    if (fontChosen == 1) {
        font = d.font;
        faceName = d.faceName;
        font.faceName = FontFaceName(d.faceName);
    }
    // This must follow the font copy above, which would otherwise overwrite the escapement set
    // here.
    if (d.direction == 1) {
        font.escapement = kDownwardEscapement;
        font.orientation = 0;
    } else {
        font.escapement = 0;
    }
    return true;
}

} // namespace dcs::graphics
