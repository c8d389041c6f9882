// Reading a picture file into a station window.
#include "station/ui/station_picture_file.h"

#include "platform/file/file.h"
#include "station/objects/station_classes.h"

namespace dcs::station {

namespace {

graphics::Picture ReadWith(ByteView data, const std::string& name, const ClassRegistry& registry)
{
    try {
        return graphics::LoadPicture(data, registry, name);
    } catch (const ArchiveError& e) {
        throw PictureReadError("图形文件 " + name + " 已损坏，未打开: " + e.what());
    }
}

} // namespace

graphics::Picture ReadStationPicture(ByteView data, const std::string& name)
{
    return ReadWith(data, name, StationClassRegistry());
}

graphics::Picture ReadStationPicture(const std::filesystem::path& file, const ClassRegistry& registry)
{
    Bytes data;
    try {
        data = readFile(file);
    } catch (const std::exception& e) {
        throw PictureReadError("无法读取图形文件 " + file.string() + ": " + e.what());
    }
    return ReadWith(data, file.string(), registry);
}

graphics::Picture ReadStationPicture(const std::filesystem::path& file)
{
    return ReadStationPicture(file, StationClassRegistry());
}

} // namespace dcs::station
