// Bitmap files of the picture library.
#include "graphic_editor/doc/bitmap_file.h"

#include "graphic_editor/doc/graphic_texts.h"
#include "graphic_editor/doc/project_paths.h"
#include "graphics/model/bmp_image.h"
#include "platform/file/file.h"
#include "platform/paths/paths.h"

#include <cstdlib>

namespace dcs::graphics {

namespace {

// Sides beyond this are no picture of a screen: such a header is damaged.
constexpr std::int32_t kLargestSide = 1 << 20;

} // namespace

// Reads only the headers, checking the length before each access, so truncated input ends as
// NotABitmap instead of being read past its end.
BitmapCheck CheckBitmapBytes(ByteView bytes)
{
    BitmapCheck c;
    c.result = BitmapCheck::Result::NotABitmap;
    if (bytes.size() < kBitmapFileHeaderBytes || loadLE<std::uint16_t>(bytes.data()) != kBitmapMagic)
        return c;
    const ByteView info = bytes.subspan(kBitmapFileHeaderBytes);
    if (info.size() < 4)
        return c;
    const std::uint32_t headerSize = loadLE<std::uint32_t>(info.data());
    // The core header holds unsigned 16-bit sides at offsets 4 and 6. Larger headers hold signed
    // 32-bit sides at 4 and 8, hence the 12 bytes required.
    if (headerSize == kCoreInfoHeaderBytes && info.size() >= kCoreInfoHeaderBytes) {
        c.width = loadLE<std::uint16_t>(info.data() + 4);
        c.height = loadLE<std::uint16_t>(info.data() + 6);
    } else if (headerSize > kCoreInfoHeaderBytes && info.size() >= 12) {
        const std::int32_t width = loadLE<std::int32_t>(info.data() + 4);
        const std::int32_t height = loadLE<std::int32_t>(info.data() + 8);
        // The range check must come before std::abs, which is undefined for the smallest 32-bit
        // value. A height of -480 passes and becomes 480.
        if (width < 0 || width > kLargestSide || height < -kLargestSide || height > kLargestSide)
            return c;
        c.width = width;
        c.height = std::abs(height);
    } else {
        return c;
    }
    c.result = BitmapCheck::Result::Ok;
    return c;
}

std::filesystem::path LibraryBitmapPath(const std::filesystem::path& chosen)
{
    // Dropping the folder means that /tmp/pump.bmp is looked up as pump.bmp in the library.
    return resolvePath(g_workingFolder, "GraphLib\\" + chosen.filename().string());
}

BitmapCheck CheckLibraryBitmap(const std::filesystem::path& chosen)
{
    const std::filesystem::path file = LibraryBitmapPath(chosen);
    std::error_code ec;
    // A default BitmapCheck says Missing. The error_code overload reports a failed lookup as false
    // instead of throwing.
    if (chosen.filename().empty() || !std::filesystem::is_regular_file(file, ec))
        return BitmapCheck{};
    try {
        return CheckBitmapBytes(readFile(file));
    } catch (const FileError&) {
        return BitmapCheck{};
    }
}

FileDialogRequest BitmapOpenDialog()
{
    return OpenFileDialog(kOpenBitmapTitle, kBitmapFilter, kBitmapExtension, "*.bmp",
                          resolvePath(g_workingFolder, "Graphlib"));
}

} // namespace dcs::graphics
