// An object edited as the graphics editor edits it, its animation sheet filled as a user fills it
// and closed with OK, then stored and read back through the station's classes.
#pragma once

#include "graphics/model/object_list.h"
#include "graphics/model/property_dialogs.h"
#include "station/objects/station_classes.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace dcs::station::test {

// The editor's animation sheet as its OK takes it; every other dialog is left with Cancel.
struct SheetOk : graphics::PropertyDialogs {
    std::function<void(graphics::DynamicSheet&)> fill;
    bool RunDynamicSheet(graphics::DynamicSheet& sheet) override
    {
        fill(sheet);
        return true;
    }
    bool RunAnimationLinkDialog(graphics::AnimationLinkData&) override { return false; }
    bool RunShapeSheet(graphics::ShapeSheet&) override { return false; }
    bool RunTextDialog(graphics::TextDialogData&) override { return false; }
};

// `made` edited through the sheet that `fill` fills, stored and read by the station; null when the
// edit or the reading failed.
inline std::shared_ptr<graphics::CDraw> ThroughTheSheet(const std::shared_ptr<graphics::CDraw>& made,
                                                        std::function<void(graphics::DynamicSheet&)> fill)
{
    SheetOk dialogs;
    dialogs.fill = std::move(fill);
    if (!made->EditProperties(dialogs)) {
        ADD_FAILURE() << "the sheet was not taken";
        return nullptr;
    }
    graphics::DrawObjectList read = graphics::LoadDrawList(graphics::StoreDrawList({made}), StationClassRegistry(), "edited");
    if (read.size() != 1) {
        ADD_FAILURE() << "read " << read.size() << " objects";
        return nullptr;
    }
    return read.front();
}

} // namespace dcs::station::test
