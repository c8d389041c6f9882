// How the sample pictures make their objects as the graphics editor does: placed with the drawing
// tools' type code, captions and index (or made by the drawing tool's own creation), buttons given
// their actions through the button sheet that the editor's property dialog fills, so that the
// editor's own code builds their command buffers, and the dynamic objects' links set through
// their dialogs' data and the editor's apply steps.
#pragma once

#include "graphics/model/button_pages.h"
#include "graphics/model/object_list.h"
#include "graphics/model/property_pages.h"
#include "graphics/model/qv_button.h"
#include "graphics/model/switch_curve_dialogs.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace dcs::sample {

// Gives the object the type code, the captions of its kind in the drawing tools' table and the
// list's next index.
void Place(graphics::CDraw& object, int code, const graphics::DrawObjectList& list);
// The same, and appends the object to the list.
template <class T>
std::shared_ptr<T> Placed(std::shared_ptr<T> object, int code, graphics::DrawObjectList& list)
{
    Place(*object, code, list);
    list.push_back(object);
    return object;
}

// The Song face the pictures write their texts in, at a height.
LogFont SongFont(int height, int weight = 400);

// A button over `rect` with its caption, whose sheet the editor's OK applies after `fill` has set
// the basic page as a user would (the button's caption, font and face colour are preset).
std::shared_ptr<graphics::CQVButton> SheetButton(graphics::DrawObjectList& list, const CRect& rect,
                                                 const std::string& caption,
                                                 const std::function<void(graphics::ButtonPage1&)>& fill);

// What a user enters in an object's dialogs: each is given the data the object preset for its
// dialog, which then closes with OK and the object takes it back; a dialog without entries is
// left with Cancel.
struct DialogEntries {
    std::function<void(graphics::DynamicSheet&)> sheet;
    std::function<void(graphics::AnimationLinkData&)> link;
    std::function<void(graphics::TextDialogData&)> text;
    std::function<void(graphics::DataDialogData&)> data;
    std::function<void(graphics::BarDialogData&)> bar;
    std::function<void(graphics::TimeFormatData&)> timeFormat;
    std::function<void(graphics::PointerDialogData&)> pointer;
    std::function<void(graphics::ButtonSheet&)> button;
    std::function<void(graphics::SwitchDialogData&)> switchText;
};

// Where a drawing tool is used: the picture's background and the palette's colours, the pen's
// width and the fill style (solid).
struct DrawingSetting {
    Color background = 0xFFFFFF;
    Color foreground = 0;
    Color fill = 0xFFFFFF;
    int penWidth = 1;
};

// The object the drawing tool of the type code makes over `rect` (a polygon or polyline through
// `vertices`, given as points of the picture; a text, a data value, a clock or a switch at the top
// left corner), as the editor's view places it, appended to the list.
std::shared_ptr<graphics::CDraw> Drawn(graphics::DrawObjectList& list, int code, const CRect& rect,
                                       const DrawingSetting& setting, const std::vector<CPoint>& vertices = {},
                                       const std::string& text = {});
// Its properties edited through its dialogs with the user's entries; false when the object did not
// take them.
bool Edited(graphics::CDraw& object, const DialogEntries& entries);

} // namespace dcs::sample
