// The sample pictures' objects as the editor makes them.
#include "sample_plant/pictures/picture_objects.h"

#include "graphic_editor/doc/drawing_tools.h"
#include "graphics/model/picture_geometry.h"
#include "graphics/model/property_dialogs.h"
#include "graphics/model/type_codes.h"
#include "graphics/model/vertex_table.h"
#include "platform/draw/recording_context.h"

#include <algorithm>

namespace dcs::sample {

using namespace graphics;

namespace {

// The editor's property dialogs as a user fills them: the button sheet gets the caller's entries
// and ends with OK; no other dialog is asked for.
class FilledSheet : public PropertyDialogs {
public:
    // Keeps a reference to the caller's function, so an instance must not outlive it; SheetButton
    // uses one only within its own call.
    explicit FilledSheet(const std::function<void(ButtonPage1&)>& fill) : m_fill(fill) {}
    bool RunDynamicSheet(DynamicSheet&) override { return false; }
    bool RunAnimationLinkDialog(AnimationLinkData&) override { return false; }
    bool RunShapeSheet(ShapeSheet&) override { return false; }
    bool RunTextDialog(TextDialogData&) override { return false; }
    bool RunButtonSheet(ButtonSheet& sheet) override
    {
        // Hands on the basic page alone; the sheet's other pages stay as the button preset them.
        m_fill(sheet.basic);
        return true;
    }

private:
    const std::function<void(ButtonPage1&)>& m_fill;
};

// The editor's dialogs as a user fills them: every dialog with entries ends with OK.
class EnteredDialogs : public PropertyDialogs {
public:
    // Stores a reference, not a copy. The entries that callers write inline are temporaries, which
    // last until the Edited call has ended, and that is as long as this object is used.
    explicit EnteredDialogs(const DialogEntries& entries) : m_entries(entries) {}
    bool RunDynamicSheet(DynamicSheet& d) override { return Enter(m_entries.sheet, d); }
    bool RunAnimationLinkDialog(AnimationLinkData& d) override { return Enter(m_entries.link, d); }
    // DialogEntries has no member for the shape sheet, so this one is always cancelled.
    bool RunShapeSheet(ShapeSheet&) override { return false; }
    bool RunTextDialog(TextDialogData& d) override { return Enter(m_entries.text, d); }
    bool RunDataDialog(DataDialogData& d) override { return Enter(m_entries.data, d); }
    bool RunBarDialog(BarDialogData& d) override { return Enter(m_entries.bar, d); }
    bool RunTimeFormatDialog(TimeFormatData& d) override { return Enter(m_entries.timeFormat, d); }
    bool RunPointerDialog(PointerDialogData& d) override { return Enter(m_entries.pointer, d); }
    bool RunButtonSheet(ButtonSheet& d) override { return Enter(m_entries.button, d); }
    bool RunSwitchDialog(SwitchDialogData& d) override { return Enter(m_entries.switchText, d); }

private:
    // Runs the entries on the dialog's data in place, so a field they don't set keeps the object's
    // preset value. `Data` is deduced from both arguments, so a member of DialogEntries paired
    // with the wrong dialog does not compile.
    template <class Data>
    static bool Enter(const std::function<void(Data&)>& entries, Data& d)
    {
        // An empty std::function throws when called, so a dialog without entries has to be turned
        // away before the call.
        if (!entries)
            return false;
        entries(d);
        return true;
    }
    const DialogEntries& m_entries;
};

} // namespace

// Looks up the tool by type code, fills in what the editor would hand it, and lets the tool's
// creator build the object. Every failure returns null before the list is touched, so callers test
// the result before editing and a missing object leaves no gap in the indexes.
std::shared_ptr<CDraw> Drawn(DrawObjectList& list, int code, const CRect& rect, const DrawingSetting& setting,
                             const std::vector<CPoint>& vertices, const std::string& text)
{
    const CreationRow* row = FindCreationRow(code);
    const Creator& make = CreatorOf(code);
    if (!row || !make)
        return nullptr;
    DrawingAttributes a;
    a.foreColor = setting.foreground;
    a.fillColor = setting.fill;
    a.backColor = setting.background;
    a.penWidth = setting.penWidth;
    a.numberFormat = "%5.4f";
    a.logFont = SongFont(20);
    a.faceName = "宋体";
    a.fontChosen = 1;
    // `in` keeps pointers to this context and to `fractions`, so both must live until the creator
    // has run; that is why `fractions` is declared outside the block that fills it.
    RecordingContext measure;
    CreationInput in{a, rect, TopLeft(rect), BottomRight(rect)};
    in.measure = &measure;
    in.text = text;
    in.textOrigin = TopLeft(rect);
    VertexArray fractions{};
    // With vertices given, `rect` needs a width and a height, since both are divisors here.
    // Example: in the rectangle 560,495 to 760,525 the point (610, 495) becomes (50 / 200, 0 / 30)
    // = (0.25, 0).
    if (!vertices.empty()) {
        // The fractions of the clicked points against the rectangle that encloses them.
        const double w = rect.right - rect.left, h = rect.bottom - rect.top;
        for (std::size_t i = 0; i < vertices.size() && i < fractions.size(); ++i)
            fractions[i] = {static_cast<float>((vertices[i].x - rect.left) / w),
                            static_cast<float>((vertices[i].y - rect.top) / h)};
        in.vertices = &fractions;
        // Clipped to the array's size just as the loop is; points beyond it are dropped.
        in.vertexCount = static_cast<int>(std::min(vertices.size(), fractions.size()));
    }
    std::shared_ptr<CDraw> made(make(in));
    if (!made)
        return nullptr;
    // Must come before the push, because the index is taken from the list's present size.
    Place(*made, code, list);
    if (row->background)
        made->backColour = setting.background;
    list.push_back(made);
    return made;
}

// Passes back the object's own answer. The dialogs object lives only for this call, so the entries
// need to last no longer.
bool Edited(CDraw& object, const DialogEntries& entries)
{
    EnteredDialogs dialogs(entries);
    return object.EditProperties(dialogs);
}

// Doesn't append, so the caller must push the object before placing the next one, or two objects
// get the same index. A code without a row in the tools' table leaves the captions as they were.
void Place(CDraw& object, int code, const DrawObjectList& list)
{
    object.typeCode = code;
    if (const CreationRow* row = FindCreationRow(code))
        object.caption = object.caption2 = row->kindName;
    object.index = static_cast<int>(list.size());
}

LogFont SongFont(int height, int weight)
{
    LogFont f;
    f.height = height;
    f.weight = weight;
    f.charSet = 134;
    f.faceName = "宋体";
    return f;
}

// The button joins the list first and is finished through the shared pointer. Caption and fonts
// are set before EditProperties so that the sheet starts from them and `fill` can still override
// what the basic page holds.
std::shared_ptr<CQVButton> SheetButton(DrawObjectList& list, const CRect& rect, const std::string& caption,
                                       const std::function<void(ButtonPage1&)>& fill)
{
    auto b = Placed(std::make_shared<CQVButton>(rect, Rgb(0, 0, 0)), type_code::CQVButton, list);
    b->text = caption;
    b->font = SongFont(18);
    b->faceName = "宋体";
    FilledSheet sheet(fill);
    b->EditProperties(sheet);
    return b;
}

} // namespace dcs::sample
