// The picture file of base pictures (".grap") and pop-up windows (".wnd"), alike in layout: the
// format marker, the picture's properties (background colour, level, parent picture, extent,
// background colour index, picture name), then the object list in the object archive's form. The
// graphics editor writes it; the editor, the download stream, the layer table and the operator
// stations read it through this one codec.
#pragma once

#include "graphics/model/object_list.h"

#include <cstdint>
#include <string>

namespace dcs::graphics {

// The value written first in every picture file. It holds the marker of the most recent of these
// events: a picture document was made (1), the editor finished starting (-1), a picture file was
// loaded or its header read (that file's marker). No reader gives it a meaning.
extern std::int32_t g_pictureMarker;
inline constexpr std::int32_t kMarkerNewDocument = 1;
inline constexpr std::int32_t kMarkerStartUp = -1;

// The picture's properties, stored after the marker in the picture file and after the object list
// in the download stream.
struct PictureProperties {
    Color backColour = 0xFFFFFF;
    std::int32_t level = 8;
    std::string parentName = " "; // file name, with extension, of the parent base picture
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int32_t backColourIndex = 15;
    std::string pictureName = " ";

    void Exchange(CArchive& ar);
    friend bool operator==(const PictureProperties&, const PictureProperties&) = default;
};

struct PictureHeader {
    std::int32_t marker = 0;
    PictureProperties properties;

    void Exchange(CArchive& ar);
    friend bool operator==(const PictureHeader&, const PictureHeader&) = default;
};

struct Picture {
    PictureHeader header;
    DrawObjectList objects;
};

// The extent a picture stores: the largest right and bottom edge of its objects' rectangles (each
// object asked through BeginMove at (0, 0)), 0 and 0 for a picture without objects.
struct PictureExtent {
    std::int32_t width = 0;
    std::int32_t height = 0;
    friend bool operator==(const PictureExtent&, const PictureExtent&) = default;
};
PictureExtent ComputeExtent(const DrawObjectList& objects);

// Whether an object stands twice in the list or in the member lists of its groups (such a picture
// could not be read back: the second place would be a reference to the first).
bool HasDuplicateObject(const DrawObjectList& objects);

// A whole picture file. Throws ArchiveError naming `fileName` when the bytes are truncated or
// damaged, hold a class the registry does not know, or go on after the object list.
Picture LoadPicture(ByteView data, const ClassRegistry& registry, const std::string& fileName);
// The header alone (the rest of the file is not looked at). Throws ArchiveError.
PictureHeader ReadPictureHeader(ByteView data, const std::string& fileName);
// The bytes of a picture file. The list must hold no object twice (HasDuplicateObject).
Bytes StorePicture(const PictureHeader& header, const DrawObjectList& objects);

} // namespace dcs::graphics
