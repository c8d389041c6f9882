// CClock: record, drawing, paste offset, copy and the time format dialog's preset and write-back.
#include "graphics/model/clock_object.h"

#include "graphics/model/display_formats.h"
#include "graphics/model/picture_geometry.h"
#include "graphics/model/property_dialogs.h"
#include "graphics/model/record_io.h"
#include "graphics/model/stored_font.h"
#include "graphics/model/text_object.h"

namespace dcs::graphics {

// Keeps a clock's stored time, format, font and colours, and draws them as text. Draw formats and
// measures the text and then sets both rectangles from the result, so the size is never edited
// directly. The top left corner of shapeRect is the real anchor, from which textOrigin is derived
// again at each draw. The dialog functions work on a copy that reaches the object only after OK.
DCS_IMPLEMENT_SERIAL(CClock, &CDraw::classCRuntime, 1)

CClock::CClock() : RectShape(30, true), font(DisplayObjectFont()) {}

// The font starts as DisplayObjectFont and takes just its face from faceName_; font_ is not read.
CClock::CClock(const CRect& rect, int originX, int originY, const LogFont& font_, const std::string& faceName_,
               const std::string& text_, Color textColour_, Color backgroundColour_)
    : RectShape(30, true), textOrigin{originX, originY}, font(DisplayObjectFont()), text(text_),
      textColour(textColour_), backgroundColour(backgroundColour_), faceName(faceName_), secondColour(textColour_)
{
    (void)font_;
    font.faceName = FontFaceName(faceName_);
    shapeRect = rect;
    position = rect;
}

void CClock::Serialize(CArchive& ar)
{
    CDraw::Serialize(ar);
    ExchangeRect(ar, shapeRect);
    ExchangePoint(ar, textOrigin);
    ExchangeStoredFont(ar, font, faceName);
    ExchangeRawPoint(ar, textExtent);
    ar.Exchange(text);
    ar.Exchange(fontChosen);
    ExchangeColour(ar, textColour);
    ExchangeColour(ar, backgroundColour);
    ExchangeColour(ar, secondColour);
    // Both the format string and its index are stored: Draw uses the string and the dialog the
    // index, so they must change together.
    ar.ExchangeAll(format, time, formatIndex, transparent);
}

void CClock::OffsetForPaste()
{
    // This shift lasts only until the next Draw, which puts textOrigin back on the corner of
    // shapeRect.
    textOrigin.x = ClampCoordinate(std::int64_t{textOrigin.x} + 100);
    textOrigin.y = ClampCoordinate(std::int64_t{textOrigin.y} + 100);
    RectShape::OffsetForPaste();
}

void CClock::MoveTo(int x, int y)
{
    RectShape::MoveTo(x, y);
    // Read after the base class has moved shapeRect, otherwise the origin would stay at the old
    // place.
    textOrigin = TopLeft(shapeRect);
}

LogFont CClock::DrawingFont() const
{
    LogFont f = font;
    f.faceName = faceName.empty() ? font.faceName : faceName;
    return f;
}

void CClock::Draw(DrawContext& dc)
{
    textOrigin = TopLeft(shapeRect);
    dc.Save();
    dc.SetTextColor(textColour);
    // Only the value 1 counts as transparent; any other number passes true.
    dc.SetBackground(transparent != 1, backgroundColour);
    formattedText = FormatTime(time.seconds, format);
    dc.SetFont(DrawingFont());
    dc.Text(textOrigin.x, textOrigin.y, formattedText);
    // Measured while the clock's font is still set, so before Restore. With the origin at 50, 20,
    // a text 64 wide and 16 high ends at 114, 36.
    const int cx = dc.TextWidth(formattedText), cy = dc.TextHeight();
    position = {textOrigin.x, textOrigin.y, ClampCoordinate(std::int64_t{textOrigin.x} + cx),
                ClampCoordinate(std::int64_t{textOrigin.y} + cy)};
    shapeRect = position;
    dc.Restore();
    if (selected == 1)
        InvertHandles(dc);
}

void PresetTimeFormatDialog(const CClock& o, TimeFormatData& d)
{
    d.transparent = o.transparent;
    d.formatIndex = o.formatIndex;
    d.font = o.font;
    d.faceName = o.faceName;
    // The dialog data lives on in the object, so a flag left at 1 would make the next OK replace
    // the font again.
    d.fontChanged = 0;
}

void ApplyTimeFormatDialog(const TimeFormatData& d, CClock& o)
{
    o.transparent = d.transparent;
    if (d.fontChanged == 1) {
        o.fontChosen = 1;
        o.font = d.font;
        o.faceName = d.faceName;
        o.font.faceName = FontFaceName(d.faceName);
    }
    // An index without a format leaves both the old index and the old string in place.
    if (const auto f = TimeFormatOf(d.formatIndex)) {
        o.formatIndex = d.formatIndex;
        o.format = *f;
    }
}

bool CClock::EditProperties(PropertyDialogs& dialogs)
{
    PresetTimeFormatDialog(*this, dialog);
    if (!dialogs.RunTimeFormatDialog(dialog))
        return false;
    ApplyTimeFormatDialog(dialog, *this);
    return true;
}

} // namespace dcs::graphics
