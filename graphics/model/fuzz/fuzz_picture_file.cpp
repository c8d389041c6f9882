// Fuzz entry for the picture file reader: any bytes either load as a picture or fail with an
// ArchiveError. A picture that loads has no object twice, stores to bytes that load and store to
// the same bytes, and gives its extent; its header alone reads as the whole load read it.
#include "graphics/model/graphic_classes.h"
#include "graphics/model/picture_file.h"

#include <cstdint>
#include <cstdlib>

using namespace dcs;
using namespace dcs::graphics;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Picture picture;
    try {
        picture = LoadPicture(ByteView(data, size), graphicClassRegistry(), "fuzz.grap");
    } catch (const ArchiveError&) {
        return 0;
    }
    if (HasDuplicateObject(picture.objects))
        std::abort();
    try {
        if (!(ReadPictureHeader(ByteView(data, size), "fuzz.grap") == picture.header))
            std::abort();
        const Bytes stored = StorePicture(picture.header, picture.objects);
        const Picture again = LoadPicture(stored, graphicClassRegistry(), "again.grap");
        if (StorePicture(again.header, again.objects) != stored)
            std::abort();
    } catch (const ArchiveError&) {
        std::abort();
    }
    ComputeExtent(picture.objects);
    return 0;
}
