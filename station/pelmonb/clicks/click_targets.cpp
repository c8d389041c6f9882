// Where a clicked object of a PelmonB picture view leads.
#include "station/pelmonb/clicks/click_targets.h"

#include "graphics/model/cond_pop.h"
#include "graphics/model/picture_geometry.h"
#include "platform/paths/paths.h"
#include "station/objects/cond_pop.h"

#include <algorithm>
#include <string_view>

namespace dcs::station::pelmonb {

PopupOpening MakePopupOpening(const std::filesystem::path& pictureFolder, const std::string& windowName,
                              const CRect& rect, int tag, Log& log)
{
    // Title, tag and rectangle are filled in even when the name is refused, so only an empty
    // `file` tells the caller that there is nothing to open.
    PopupOpening o;
    o.rect = rect;
    o.windowName = windowName;
    o.tag = tag;
    o.title = PopupWindowTitle(windowName);
    if (const auto bare = graphics::BarePopupWindowName(windowName))
        o.file = resolvePath(pictureFolder, *bare);
    else
        log.message("cannot be opened: pop-up window file \"" + escapeBytes(windowName) + "\"");
    return o;
}

PictureTarget PictureSwitchTarget(const std::filesystem::path& pictureFolder, const std::string& pictureName)
{
    PictureTarget t;
    const std::string_view ending = kPictureFileEnding;
    // The match is on the bare letters, case-sensitive and without a dot: "a.grap" and "xgrap"
    // pass, "a.GRAP" does not.
    if (pictureName.size() < ending.size() || !pictureName.ends_with(ending)) {
        t.notAPicture = true;
        return t;
    }
    // A name with the right ending that is still no plain file name leaves `file` empty and
    // `notAPicture` false, a third outcome that is not logged here.
    if (const auto bare = graphics::BarePopupWindowName(pictureName))
        t.file = resolvePath(pictureFolder, *bare);
    return t;
}

std::optional<CRect> ZoomSelection(CPoint start, int x, int y)
{
    const CRect r = graphics::NormalizeRect(CRect{start.x, start.y, x, y});
    // Normalising first keeps these differences from going negative when the drag runs up or left.
    // Each side must reach the minimum by itself: 100 by 4 gives nothing, 5 by 5 is accepted.
    if (r.right - r.left < kMinZoomSide || r.bottom - r.top < kMinZoomSide)
        return std::nullopt;
    return r;
}

} // namespace dcs::station::pelmonb
