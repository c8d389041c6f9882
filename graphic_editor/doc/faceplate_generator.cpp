// The faceplate generator.
#include "graphic_editor/doc/faceplate_generator.h"

#include "graphic_editor/doc/bitmap_file.h"
#include "graphic_editor/doc/drawing_tools.h"
#include "graphics/model/bar_object.h"
#include "graphics/model/data_object.h"
#include "graphics/model/display_formats.h"
#include "graphics/model/my_bitmap.h"
#include "graphics/model/pointer_object.h"
#include "graphics/model/qv_button.h"
#include "graphics/model/sol_ellipse.h"
#include "graphics/model/solid_rect.h"
#include "graphics/model/switch_object.h"
#include "graphics/model/text_object.h"
#include "graphics/model/type_codes.h"

namespace dcs::graphics {

namespace {

using namespace faceplate_colour;

// Turns one layout kind into picture objects and appends them to the editor's picture.
// GenerateFaceplate finds the kind, reads and checks its bitmap, copies the view's drawing
// attributes once and then walks the layout rows in order. Each row goes through
// MakeFaceplateObject, which lets Make build the class-specific object and then adds the type code
// and captions. The bitmap row differs from the rest: its rectangle comes from the bitmap's size,
// and its image is handed over after the object is made.
int TypeCodeOf(FaceplatePart part)
{
    switch (part) {
    case FaceplatePart::Bitmap: return type_code::CMyBitmap;
    case FaceplatePart::Button: return type_code::CQVButton;
    case FaceplatePart::SolidRect: return type_code::CSolidRect;
    case FaceplatePart::Pointer: return type_code::CPointer;
    case FaceplatePart::Bar: return type_code::CBar;
    case FaceplatePart::Ellipse: return type_code::CSolEllipse;
    case FaceplatePart::Data: return type_code::CData;
    case FaceplatePart::Switch: return type_code::CSwitch;
    case FaceplatePart::Text: return type_code::CText;
    }
    return 0;
}

// The sign is tested before the cast, so a negative n can't become a huge index. With two texts, n
// = 2 gives texts[1], while n = 0 and n = 3 both give an empty caption.
std::string ButtonCaption(int n, std::span<const std::string> texts)
{
    if (n <= 0 || static_cast<std::size_t>(n) > texts.size())
        return {};
    return texts[static_cast<std::size_t>(n - 1)];
}

// Constructs the object from the view's attributes, then overwrites the members a faceplate fixes
// or the row supplies. The type code and captions are left to MakeFaceplateObject.
std::shared_ptr<CDraw> Make(const FaceplateKind& kind, const FaceplateItem& item, const CRect& r,
                            const DrawingAttributes& a, std::span<const std::string> texts)
{
    // The damper's texts, data and switches sit on white; the others on the view's fill colour.
    const Color textFill = kind.whiteFill ? White : a.fillColor;
    switch (item.part) {
    case FaceplatePart::Bitmap: {
        auto o = std::make_shared<CMyBitmap>(r, FaceplateBitmapName(kind));
        o->backColour = a.backColor;
        return o;
    }
    case FaceplatePart::Button: {
        auto o = std::make_shared<CQVButton>(r, a.foreColor);
        o->textColour = a.foreColor;
        o->text = ButtonCaption(item.buttonText, texts);
        // A row colour replaces the text colour alone; the foreground given to the constructor
        // stays. Rows without one, such as the damper's uncaptioned buttons, keep the view's
        // foreground for both.
        if (item.colour)
            o->textColour = *item.colour;
        return o;
    }
    case FaceplatePart::SolidRect: {
        auto o = std::make_shared<CSolidRect>(r, a.foreColor, a.fillColor, a.penWidth);
        // Border and fill are fixed here and don't follow the view's colours; the pen width and
        // background colour still do.
        o->borderColour = White;
        o->fillColour = Silver;
        o->backColour = a.backColor;
        return o;
    }
    case FaceplatePart::Pointer: {
        auto o = std::make_shared<CPointer>(r, a.foreColor);
        o->background = a.backColor;
        o->position = r;
        o->colour = item.colour.value_or(a.foreColor);
        o->direction = item.direction;
        return o;
    }
    case FaceplatePart::Bar: {
        auto o = std::make_shared<CBar>(r, a.foreColor, a.fillColor, a.auxText);
        o->barColour = item.colour.value_or(a.foreColor);
        o->backgroundColour = item.barBackground;
        // Only direction 1 is acted on. With 0 the bar keeps the direction its constructor gave
        // it.
        if (item.direction == 1)
            o->direction = bar_direction::Right;
        o->previewMax = kBarPreviewMax;
        o->previewMin = 0.0f;
        o->value = kBarPreviewValue;
        return o;
    }
    case FaceplatePart::Ellipse: {
        auto o = std::make_shared<CSolEllipse>(r, a.foreColor, White, a.penWidth);
        o->backColour = a.backColor;
        return o;
    }
    case FaceplatePart::Data: {
        auto o = std::make_shared<CData>(r.left, r.top, a.logFont, a.faceName, a.foreColor, textFill, a.numberFormat);
        o->valueFormat = a.numberFormat;
        // The constructor receives just the top left corner, so the row's full rectangle has to be
        // set afterwards, in both members.
        o->shapeRect = r;
        o->position = r;
        o->textColour = Green;
        o->value = static_cast<float>(kDataSampleValue);
        return o;
    }
    case FaceplatePart::Switch: {
        auto o = std::make_shared<CSwitch>(r.left, r.top, a.fontChosen, a.logFont, a.faceName, a.foreColor, textFill);
        // As for data, the constructor knows only the corner; the full rectangle follows here.
        o->shapeRect = r;
        o->position = r;
        o->textColour = White;
        // White in either state too: the stations draw a switch's text in its state's colour.
        o->text0Colour = White;
        o->text1Colour = White;
        return o;
    }
    case FaceplatePart::Text:
        // Nothing is overwritten afterwards, so a text keeps the view's font and foreground
        // colour.
        return std::make_shared<CText>(r, item.text, r.left, r.top, a.fontChosen, a.logFont, a.faceName, a.foreColor,
                                       textFill);
    }
    // Reached only when the part is none of the enumerators; MakeFaceplateObject passes the null
    // on.
    return nullptr;
}

} // namespace

// Make comes first because the type code and captions are written into its object; a null from it
// is returned untouched.
std::shared_ptr<CDraw> MakeFaceplateObject(const FaceplateKind& kind, const FaceplateItem& item, const CRect& rect,
                                           const DrawingAttributes& a, std::span<const std::string> buttonTexts)
{
    std::shared_ptr<CDraw> o = Make(kind, item, rect, a, buttonTexts);
    if (!o)
        return o;
    o->typeCode = TypeCodeOf(item.part);
    // The creation row is looked up by the type code just set. Without a row, both captions stay
    // as the constructor left them.
    if (const CreationRow* row = FindCreationRow(o->typeCode)) {
        o->caption = row->kindName;
        o->caption2 = row->kindName;
    }
    return o;
}

// An unknown kind returns 0 and no message, a bitmap failure returns 0 with a message, and success
// returns the number of rows, for example 27 for the damper.
FaceplateResult GenerateFaceplate(GraphicEditor& editor, std::string_view kindName,
                                  std::span<const std::string> buttonTexts, const std::filesystem::path& workingFolder)
{
    FaceplateResult result;
    const FaceplateKind* kind = FindFaceplateKind(kindName);
    if (!kind)
        return result;
    // Every check comes before the first object: a faceplate is appended whole or not at all.
    LibraryBitmap read = ReadLibraryBitmap(workingFolder, FaceplateBitmapName(*kind));
    if (read.result != LibraryBitmap::Result::Ok) {
        result.message = read.message();
        return result;
    }
    // Must pass before the loop, since the bitmap row's rectangle is computed from this width and
    // height.
    const BitmapCheck size = CheckBitmapBytes(read.bytes);
    if (size.result != BitmapCheck::Result::Ok) {
        result.message = kNotABitmapFile;
        return result;
    }
    // One copy serves the whole loop, so all objects of a faceplate share the same drawing state.
    const DrawingAttributes a = editor.Attributes();
    for (const FaceplateItem& item : kind->items) {
        const bool bitmap = item.part == FaceplatePart::Bitmap;
        // The bitmap's rectangle starts at the origin and is 10 larger each way: a 160 by 420
        // bitmap gives {0, 0, 170, 430}.
        const CRect r = bitmap ? CRect{0, 0, size.width + 10, size.height + 10} : item.rect;
        std::shared_ptr<CDraw> o = MakeFaceplateObject(*kind, item, r, a, buttonTexts);
        // The cast holds because Make builds a CMyBitmap for this part. It has to come before the
        // move below, which leaves o empty.
        if (bitmap)
            static_cast<CMyBitmap&>(*o).TakeImage(read.bytes);
        editor.AppendToPicture(std::move(o));
        ++result.appended;
    }
    return result;
}

} // namespace dcs::graphics
