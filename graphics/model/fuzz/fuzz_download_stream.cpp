// Fuzz entry for the download stream decoder: any bytes either decode or fail with an ArchiveError;
// a stream that decodes encodes to bytes that decode and encode to the same bytes.
#include "graphics/model/download_stream.h"
#include "graphics/model/graphic_classes.h"

#include <cstdint>
#include <cstdlib>

using namespace dcs;
using namespace dcs::graphics;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    DownloadStream stream;
    try {
        stream = DecodeDownloadStream(ByteView(data, size), graphicClassRegistry(), "fuzz");
    } catch (const ArchiveError&) {
        return 0;
    }
    try {
        const Bytes encoded = EncodeDownloadStream(stream);
        const DownloadStream again = DecodeDownloadStream(encoded, graphicClassRegistry(), "again");
        if (EncodeDownloadStream(again) != encoded)
            std::abort();
    } catch (const ArchiveError&) {
        std::abort();
    }
    return 0;
}
