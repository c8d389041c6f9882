// How the sample pictures make their objects as the graphics editor does: placed with the drawing
// tools' type code, captions and index, and buttons given their actions through the button sheet
// that the editor's property dialog fills, so that the editor's own code builds their command
// buffers.
#pragma once

#include "graphics/model/button_pages.h"
#include "graphics/model/object_list.h"
#include "graphics/model/qv_button.h"

#include <functional>
#include <memory>
#include <string>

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

} // namespace dcs::sample
