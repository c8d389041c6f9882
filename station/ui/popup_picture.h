// The picture of a pop-up window: a window file of the picture folder read with its header left
// aside.
#pragma once

#include "graphics/model/object_list.h"
#include "platform/log/log.h"

#include <filesystem>
#include <string>

namespace dcs::station::ui {

struct PopupPicture {
    bool opened = false; // false: the file is missing (or its name is no plain name)
    graphics::DrawObjectList objects;
};

// Reads `fileName` from the folder. A missing file gives nothing and says nothing; a name that is
// not a plain file name of the folder, and a damaged file, give an empty picture and a log line
// naming the file.
PopupPicture LoadPopupPicture(const std::filesystem::path& pictureFolder, const std::string& fileName, Log* log);
// The same with the classes of another station.
PopupPicture LoadPopupPicture(const std::filesystem::path& pictureFolder, const std::string& fileName, Log* log,
                              const ClassRegistry& registry);

} // namespace dcs::station::ui
