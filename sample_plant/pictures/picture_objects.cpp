// The sample pictures' objects as the editor makes them.
#include "sample_plant/pictures/picture_objects.h"

#include "graphic_editor/doc/drawing_tools.h"
#include "graphics/model/property_dialogs.h"
#include "graphics/model/type_codes.h"

namespace dcs::sample {

using namespace graphics;

namespace {

// The editor's property dialogs as a user fills them: the button sheet gets the caller's entries
// and ends with OK; no other dialog is asked for.
class FilledSheet : public PropertyDialogs {
public:
    explicit FilledSheet(const std::function<void(ButtonPage1&)>& fill) : m_fill(fill) {}
    bool RunDynamicSheet(DynamicSheet&) override { return false; }
    bool RunAnimationLinkDialog(AnimationLinkData&) override { return false; }
    bool RunShapeSheet(ShapeSheet&) override { return false; }
    bool RunTextDialog(TextDialogData&) override { return false; }
    bool RunButtonSheet(ButtonSheet& sheet) override
    {
        m_fill(sheet.basic);
        return true;
    }

private:
    const std::function<void(ButtonPage1&)>& m_fill;
};

} // namespace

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
