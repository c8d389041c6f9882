// Reading a pop-up window's picture, and where the pop-up windows' pictures are.
#include "station/ui/popup_picture.h"

#include "graphics/model/cond_pop.h"
#include "platform/paths/paths.h"
#include "station/objects/station_classes.h"
#include "station/ui/popup_station.h"
#include "station/ui/station_picture_file.h"

#include <system_error>

namespace dcs::station::ui {

std::filesystem::path PopupStation::PictureFolder() const { return resolvePath(programFolder, "Project\\Graph"); }

// Goes through the four-argument overload with this station's own class registry, so both share
// one set of rules for names and damaged files.
PopupPicture LoadPopupPicture(const std::filesystem::path& pictureFolder, const std::string& fileName, Log* log)
{
    return LoadPopupPicture(pictureFolder, fileName, log, StationClassRegistry());
}

PopupPicture LoadPopupPicture(const std::filesystem::path& pictureFolder, const std::string& fileName, Log* log,
                              const ClassRegistry& registry)
{
    PopupPicture picture;
    const auto bare = graphics::BarePopupWindowName(fileName);
    // The name must come back from BarePopupWindowName unchanged. One that it would alter is
    // refused, not read under the altered name.
    if (!bare || *bare != fileName) {
        if (log)
            log->message("弹出窗口文件名无效：" + escapeBytes(fileName));
        return picture;
    }
    const std::filesystem::path path = resolvePath(pictureFolder, *bare);
    // With an error code the check does not throw; a path that cannot be examined counts as a
    // missing file.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec))
        return picture;
    // Set before the read, so a damaged file still counts as opened: the caller then places the
    // window at its own position with no objects in it, instead of leaving it at the template's
    // size.
    picture.opened = true;
    try {
        picture.objects = ReadStationPicture(path, registry).objects;
    } catch (const std::exception& e) {
        picture.objects.clear();
        if (log)
            log->message("弹出窗口文件损坏：" + fileName + " (" + e.what() + ")");
    }
    return picture;
}

} // namespace dcs::station::ui
