// The display objects' constructors for the drawing tools.
#include "graphic_editor/doc/display_object_creation.h"

#include "graphic_editor/doc/colour_tables.h"
#include "graphic_editor/doc/project_paths.h"

#include "graphics/model/alarm_window.h"
#include "graphics/model/bar_object.h"
#include "graphics/model/clock_object.h"
#include "graphics/model/cond_pop.h"
#include "graphics/model/data_object.h"
#include "graphics/model/display_formats.h"
#include "graphics/model/hot_spot.h"
#include "graphics/model/my_bitmap.h"
#include "graphics/model/picture_geometry.h"
#include "graphics/model/pointer_object.h"
#include "graphics/model/qv_button.h"
#include "graphics/model/type_codes.h"

#include <ctime>

namespace dcs::graphics {

namespace {

// The face name a new text-like object keeps: the chosen one, else "Arial".
std::string CreationFace(const DrawingAttributes& a) { return a.fontChosen == 1 ? a.faceName : std::string("Arial"); }

// The rectangle of `text` at `origin` in the creation font.
CRect Measured(const CreationInput& in, CPoint origin, const std::string& text)
{
    // Without a measuring context the size stays zero and the rectangle shrinks to its origin.
    int cx = 0, cy = 0;
    if (in.measure) {
        // Save and Restore enclose the font change, so the caller's context gets its own font
        // back.
        in.measure->Save();
        in.measure->SetFont(CreationFont(in.attributes));
        cx = in.measure->TextWidth(text);
        cy = in.measure->TextHeight();
        in.measure->Restore();
    }
    // The sum is formed in 64 bits and then clamped, so an origin near the int limit cannot
    // overflow.
    return {origin.x, origin.y, ClampCoordinate(std::int64_t{origin.x} + cx),
            ClampCoordinate(std::int64_t{origin.y} + cy)};
}

LogFont AlarmFont()
{
    LogFont f;
    f.height = kAlarmFontHeight;
    f.faceName = kAlarmFontFace;
    return f;
}

// A palette pick gives clocks and data objects both colours and pointers the foreground.
template <class T>
bool TakeTextColours(CDraw& object, Color foreground, Color fill)
{
    // An object whose class does not match its type code keeps its colours, and the pick reports
    // false.
    auto* o = dynamic_cast<T*>(&object);
    if (!o)
        return false;
    o->textColour = foreground;
    o->backgroundColour = fill;
    return true;
}

// The initializer runs for its effect: it registers the appliers as the program starts, and the
// constant itself is never read. Pointers ignore the fill colour.
[[maybe_unused]] const bool kPaletteAppliersRegistered = [] {
    RegisterPaletteApplier(type_code::CClock, TakeTextColours<CClock>);
    RegisterPaletteApplier(type_code::CData, TakeTextColours<CData>);
    RegisterPaletteApplier(type_code::CPointer, [](CDraw& object, Color foreground, Color) {
        auto* p = dynamic_cast<CPointer*>(&object);
        if (p)
            p->colour = foreground;
        return p != nullptr;
    });
    return true;
}();

} // namespace

// The width comes from a fixed sample text in the alarm font, so it does not depend on the drawn
// rectangle. A sample 60 units wide gives a window of 480.
int AlarmWindowWidth(DrawContext& measure)
{
    measure.Save();
    measure.SetFont(AlarmFont());
    const int width = measure.TextWidth("时间" + std::string(9, ' '));
    measure.Restore();
    return 8 * width;
}

// Enters one creator per type code, replacing an entry already there. Each turns the drawn
// rectangle and the current attributes into a new object that the caller owns. A creator can
// return null, as the bitmap's does, so the result has to be checked.
void AddDisplayObjectCreators(std::map<int, Creator>& c)
{
    c[type_code::CClock] = [](const CreationInput& in) {
        const DrawingAttributes& a = in.attributes;
        const CPoint origin = TopLeft(in.rect);
        // The clock is read once, so the text, the measured rectangle and the stored seconds all
        // describe the same moment.
        const std::int64_t now = std::time(nullptr);
        const std::string text = FormatTime(now, kTimeFormats[kDefaultTimeFormatIndex]);
        const CRect r = Measured(in, origin, text);
        auto o = std::make_unique<CClock>(r, origin.x, origin.y, CreationFont(a), CreationFace(a), text, a.foreColor,
                                          a.fillColor);
        o->time.seconds = now;
        // Taken from the finished rectangle, so the extent also agrees with it after clamping.
        o->textExtent = {RectWidth(r), RectHeight(r)};
        return o;
    };
    c[type_code::CData] = [](const CreationInput& in) {
        const DrawingAttributes& a = in.attributes;
        const CPoint origin = TopLeft(in.rect);
        // The checked format serves both the object and the sample text, so the measured rectangle
        // fits the format that is stored.
        const std::string format = CheckedNumberFormat(a.numberFormat);
        auto o = std::make_unique<CData>(origin.x, origin.y, CreationFont(a), CreationFace(a), a.foreColor, a.fillColor,
                                         format);
        // Only the drawn rectangle's top left corner counts; the size comes from the sample value,
        // which is also stored as the object's value.
        o->shapeRect = Measured(in, origin, FormatValue(format, kDataSampleValue));
        o->position = o->shapeRect;
        o->value = static_cast<float>(kDataSampleValue);
        return o;
    };
    c[type_code::CBar] = [](const CreationInput& in) {
        const DrawingAttributes& a = in.attributes;
        auto o = std::make_unique<CBar>(in.rect, a.foreColor, a.fillColor, a.auxText);
        o->previewMax = kBarPreviewMax;
        o->previewMin = 0.0f;
        o->value = kBarPreviewValue;
        return o;
    };
    c[type_code::CAlarm] = [](const CreationInput& in) -> std::unique_ptr<CDraw> {
        CRect r = in.rect;
        // Stands in for the measured line height when there is no measuring context; the drawn
        // width is then kept too.
        int lineHeight = kAlarmFontHeight;
        if (in.measure) {
            // Only the right edge is replaced. Left, top and bottom stay as drawn, so the user
            // sets the height and the font sets the width.
            r.right = ClampCoordinate(std::int64_t{r.left} + AlarmWindowWidth(*in.measure));
            in.measure->Save();
            in.measure->SetFont(AlarmFont());
            lineHeight = in.measure->TextHeight();
            in.measure->Restore();
        }
        auto o = std::make_unique<CAlarm>(r);
        // Uses the height of the same alarm font that gave the width, so lines and columns belong
        // together.
        o->lineCount = AlarmLineCount(RectHeight(r), lineHeight);
        return o;
    };
    c[type_code::CPointer] = [](const CreationInput& in) {
        auto o = std::make_unique<CPointer>(in.rect, in.attributes.foreColor);
        // Takes the background colour of the attributes, not the fill colour that clocks and data
        // objects use.
        o->background = in.attributes.backColor;
        return o;
    };
    c[type_code::CCondPopDlg] = [](const CreationInput& in) {
        auto o = std::make_unique<CCondPopDlg>(in.rect);
        o->frameColour = in.attributes.foreColor;
        return o;
    };
    c[type_code::CHot] = [](const CreationInput& in) { return std::make_unique<CHot>(in.rect, in.attributes.foreColor); };
    c[type_code::CQVButton] = [](const CreationInput& in) {
        return std::make_unique<CQVButton>(in.rect, in.attributes.foreColor);
    };
    // The inserted bitmap keeps the library file's bytes from now on.
    c[type_code::CMyBitmap] = [](const CreationInput& in) -> std::unique_ptr<CDraw> {
        auto o = std::make_unique<CMyBitmap>(in.rect, in.fileName);
        // If the library file cannot be taken over, the half-made object is discarded and the
        // caller gets null. The lambda names its return type because nullptr and the unique_ptr
        // would otherwise be deduced as different types.
        if (o->TakeLibraryFile(g_workingFolder) != LibraryBitmap::Result::Ok)
            return nullptr;
        return o;
    };
}

} // namespace dcs::graphics
