// The picture file: header, extent, duplicate check, load and store.
#include "graphics/model/picture_file.h"

#include "graphics/model/group.h"
#include "graphics/model/record_io.h"

#include <algorithm>
#include <unordered_set>

namespace dcs::graphics {

// Reads and writes whole picture files through one set of Exchange functions, so loading and
// storing follow the same field order. LoadPicture takes the header, then the objects;
// ReadPictureHeader stops after the header, and StorePicture writes both to a buffer.
// ComputeExtent and HasDuplicateObject examine an object list, and the latter's answer must be
// false before the list is stored.
std::int32_t g_pictureMarker = 0;

void PictureProperties::Exchange(CArchive& ar)
{
    // The order of these calls is the order in the file; changing it makes existing pictures
    // unreadable.
    ExchangeColour(ar, backColour);
    ar.ExchangeAll(level, parentName, width, height, backColourIndex, pictureName);
}

void PictureHeader::Exchange(CArchive& ar)
{
    ar.Exchange(marker);
    properties.Exchange(ar);
}

// The maxima start at 0, so objects lying wholly at negative coordinates leave the extent at 0.
PictureExtent ComputeExtent(const DrawObjectList& objects)
{
    PictureExtent e;
    for (const auto& object : objects) {
        const CRect r = object->BeginMove(0, 0);
        e.width = std::max(e.width, r.right);
        e.height = std::max(e.height, r.bottom);
    }
    return e;
}

namespace {

bool collect(const DrawObjectList& objects, std::unordered_set<const CDraw*>& seen)
{
    for (const auto& object : objects) {
        // The object is recorded before its members are visited, so even a group that contained
        // itself would end the recursion here.
        if (!seen.insert(object.get()).second)
            return false;
        if (const auto* group = dynamic_cast<const CGroup*>(object.get()); group && !collect(group->members, seen))
            return false;
    }
    return true;
}

} // namespace

bool HasDuplicateObject(const DrawObjectList& objects)
{
    std::unordered_set<const CDraw*> seen;
    seen.reserve(objects.size());
    return !collect(objects, seen);
}

Picture LoadPicture(ByteView data, const ClassRegistry& registry, const std::string& fileName)
{
    CArchive ar(data, &registry, fileName);
    Picture picture;
    picture.header.Exchange(ar);
    ExchangeDrawList(ar, picture.objects);
    if (ar.remaining() != 0)
        ar.Fail(ArchiveError::Kind::BadValue, std::to_string(ar.remaining()) + " bytes after the object list");
    return picture;
}

PictureHeader ReadPictureHeader(ByteView data, const std::string& fileName)
{
    // The header holds no objects, so no class registry is needed.
    CArchive ar(data, nullptr, fileName);
    PictureHeader header;
    header.Exchange(ar);
    return header;
}

Bytes StorePicture(const PictureHeader& header, const DrawObjectList& objects)
{
    CArchive ar;
    // Exchange also serves loading and needs a header it may change, hence the copy.
    PictureHeader stored = header;
    stored.Exchange(ar);
    ar.ReserveObjects(objects.size());
    ExchangeDrawList(ar, const_cast<DrawObjectList&>(objects));
    return ar.takeBuffer();
}

} // namespace dcs::graphics
