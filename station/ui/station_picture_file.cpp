// Reading a picture file into a station window.
#include "station/ui/station_picture_file.h"

#include "platform/file/file.h"
#include "station/objects/station_classes.h"

namespace dcs::station {

graphics::PictureHeader StoredPictureHeader(Color background)
{
    graphics::PictureHeader header;
    header.marker = 1;
    header.properties.backColour = background;
    header.properties.level = 8;
    header.properties.parentName = "总貌图";
    header.properties.width = 100;
    header.properties.height = 100;
    header.properties.backColourIndex = 10;
    header.properties.pictureName = "总貌图";
    return header;
}

void SerializeStationPicture(CArchive& ar, Color& background, graphics::DrawObjectList& objects, PictureLoad load)
{
    if (ar.IsStoring()) {
        // The header goes before the object list in both directions, and loading below must keep
        // that order.
        StoredPictureHeader(background).Exchange(ar);
        graphics::ExchangeDrawList(ar, objects);
    } else {
        graphics::PictureHeader header;
        header.Exchange(ar);
        graphics::DrawObjectList read;
        graphics::ExchangeDrawList(ar, read);
        // First change to the caller's data. Both exchanges above fill locals, so an exception
        // from either of them leaves before this point.
        background = header.properties.backColour;
        // Done on the loaded objects alone: in an append, those already in the window keep their
        // selection.
        ForgetSelection(read);
        if (load == PictureLoad::Replace)
            objects = std::move(read);
        else
            objects.insert(objects.end(), read.begin(), read.end());
    }
    // After an append this gives the new objects their places: with 3 objects present and 2
    // loaded, the new ones get 3 and 4. When storing, it runs only after the list has been
    // written.
    NumberObjectsByPosition(objects);
}

void ForgetSelection(const graphics::DrawObjectList& objects)
{
    // The list is const but its elements are pointers, so the shared objects themselves are
    // changed. Null entries are skipped.
    for (const auto& o : objects)
        if (o)
            o->selected = 0;
}

void NumberObjectsByPosition(const graphics::DrawObjectList& objects)
{
    // A null entry still uses up its place: with the second of three null, the other two get 0 and
    // 2.
    for (std::size_t i = 0; i < objects.size(); ++i)
        if (objects[i])
            objects[i]->index = static_cast<std::int32_t>(i);
}

graphics::Picture ReadStationPicture(ByteView data, const std::string& name)
{
    return ReadStationPicture(data, name, StationClassRegistry());
}

graphics::Picture ReadStationPicture(const std::filesystem::path& file)
{
    return ReadStationPicture(file, StationClassRegistry());
}

graphics::Picture ReadStationPicture(ByteView data, const std::string& name, const ClassRegistry& classes)
{
    // An ArchiveError is turned into the message for a damaged picture; other exceptions pass
    // through as they are.
    try {
        graphics::Picture picture = graphics::LoadPicture(data, classes, name);
        ForgetSelection(picture.objects);
        return picture;
    } catch (const ArchiveError& e) {
        throw PictureReadError("图形文件 " + name + " 已损坏，未打开: " + e.what());
    }
}

graphics::Picture ReadStationPicture(const std::filesystem::path& file, const ClassRegistry& classes)
{
    Bytes data;
    // Covers the reading of the bytes alone, so an unreadable file and a damaged one get different
    // messages.
    try {
        data = readFile(file);
    } catch (const std::exception& e) {
        throw PictureReadError("无法读取图形文件 " + file.string() + ": " + e.what());
    }
    return ReadStationPicture(data, file.string(), classes);
}

} // namespace dcs::station
