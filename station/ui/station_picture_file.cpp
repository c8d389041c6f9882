// Reading a picture file into a station window.
#include "station/ui/station_picture_file.h"

#include "platform/file/file.h"
#include "station/objects/station_classes.h"

namespace dcs::station {

graphics::Picture ReadStationPicture(ByteView data, const std::string& name)
{
    try {
        return graphics::LoadPicture(data, StationClassRegistry(), name);
    } catch (const ArchiveError& e) {
        throw PictureReadError("图形文件 " + name + " 已损坏，未打开: " + e.what());
    }
}

graphics::Picture ReadStationPicture(const std::filesystem::path& file)
{
    Bytes data;
    try {
        data = readFile(file);
    } catch (const std::exception& e) {
        throw PictureReadError("无法读取图形文件 " + file.string() + ": " + e.what());
    }
    return ReadStationPicture(data, file.string());
}

} // namespace dcs::station
