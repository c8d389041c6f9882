// Decoding and encoding of Windows bitmap files.
#include "graphics/model/bmp_image.h"

#include <cstdlib>

namespace dcs::graphics {

namespace {

// Converts Windows bitmap files to pixel arrays and back. DecodeBmp checks the headers, then the
// colour table and row sizes, and only then reads pixels; a failed check returns through Refused,
// which gives the reason and an empty image. BmpColourCount sizes the colour table and TableColour
// looks pixels up in it. A Color holds red in its low byte while the file stores blue first, so
// both directions swap the bytes. EncodeBmp writes uncompressed 24-bit rows without a table.
BmpPicture Refused(BmpRefusal why)
{
    BmpPicture p;
    p.refusal = why;
    return p;
}

// The bytes FF 00 00 00 are pure blue and give 0xFF0000. The bound check matters because pixel
// data can hold indices beyond a short table.
Color TableColour(ByteView table, std::uint32_t index, std::uint32_t count)
{
    if (index >= count)
        return 0;
    const std::uint8_t* e = table.data() + std::size_t{index} * 4; // blue, green, red, reserved
    return Color{e[2]} | (Color{e[1]} << 8) | (Color{e[0]} << 16);
}

} // namespace

std::uint32_t BmpFileSize(ByteView file)
{
    return file.size() < kBitmapFileHeaderBytes ? 0 : loadLE<std::uint32_t>(file.data() + 2);
}

// A non-zero count is taken even for 24 bits, where the table is not used for pixels but must
// still be skipped to find the rows.
std::uint32_t BmpColourCount(std::uint16_t bitCount, std::uint32_t coloursUsed)
{
    if (coloursUsed != 0)
        return coloursUsed;
    switch (bitCount) {
    case 4: return 16;
    case 8: return 256;
    case 24: return 0;
    default: return 2;
    }
}

BmpPicture DecodeBmp(ByteView file)
{
    // The length is tested first, so the magic is not read from a shorter buffer.
    if (file.size() < kBitmapFileHeaderBytes || loadLE<std::uint16_t>(file.data()) != kBitmapMagic)
        return Refused(BmpRefusal::NotABitmap);
    const std::uint32_t fileSize = BmpFileSize(file);
    // The minimum of 54 leaves at least 40 bytes after the file header, which covers the fixed
    // reads below; the last one ends at byte 36.
    if (fileSize < kSmallestBitmapFile || fileSize > kLargestBitmapFile || fileSize > file.size())
        return Refused(BmpRefusal::Damaged);
    const ByteView block = file.subspan(kBitmapFileHeaderBytes, fileSize - kBitmapFileHeaderBytes);
    const std::uint32_t headerSize = loadLE<std::uint32_t>(block.data());
    // Tested before the minimum size, since 12 is below 40 and would otherwise be reported as
    // Damaged.
    if (headerSize == kCoreInfoHeaderBytes)
        return Refused(BmpRefusal::CoreHeader);
    if (headerSize < kInfoHeaderBytes || headerSize > block.size())
        return Refused(BmpRefusal::Damaged);
    const std::int32_t width = loadLE<std::int32_t>(block.data() + 4);
    const std::int32_t storedHeight = loadLE<std::int32_t>(block.data() + 8);
    const std::uint16_t bitCount = loadLE<std::uint16_t>(block.data() + 14);
    const std::uint32_t compression = loadLE<std::uint32_t>(block.data() + 16);
    const std::uint32_t coloursUsed = loadLE<std::uint32_t>(block.data() + 32);
    if (compression != 0 || (bitCount != 1 && bitCount != 4 && bitCount != 8 && bitCount != 24))
        return Refused(BmpRefusal::Unsupported);
    // Widened to 64 bits first, because the lowest 32-bit value has no positive counterpart in 32
    // bits.
    const std::int64_t height = std::llabs(std::int64_t{storedHeight});
    if (width <= 0 || height == 0 || std::uint64_t(width) * std::uint64_t(height) > kLargestBitmapPixels)
        return Refused(BmpRefusal::Damaged);

    const std::uint32_t colours = BmpColourCount(bitCount, coloursUsed);
    const std::uint64_t tableEnd = std::uint64_t{headerSize} + std::uint64_t{colours} * 4;
    // Rows are padded to four bytes: 5 pixels of 24 bits are 120 bits, (120 + 31) / 32 is 4, so 16
    // bytes.
    const std::uint64_t rowBytes = ((std::uint64_t(width) * bitCount + 31) / 32) * 4;
    // The table is tested first, so the subtraction cannot wrap below zero.
    if (tableEnd > block.size() || rowBytes * std::uint64_t(height) > block.size() - tableEnd)
        return Refused(BmpRefusal::Damaged);
    const ByteView table = block.subspan(headerSize, std::size_t{colours} * 4);
    const ByteView bits = block.subspan(static_cast<std::size_t>(tableEnd));

    BmpPicture p;
    p.colourCount = colours;
    p.image.width = width;
    p.image.height = static_cast<int>(height);
    p.image.pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    const bool bottomUp = storedHeight > 0;
    for (std::int64_t r = 0; r < height; ++r) {
        const std::uint8_t* row = bits.data() + static_cast<std::size_t>(rowBytes) * static_cast<std::size_t>(r);
        // With a height of 3, stored row 0 of a bottom-up file lands in image row 2.
        const std::int64_t y = bottomUp ? height - 1 - r : r;
        Color* out = p.image.pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
        for (std::int32_t x = 0; x < width; ++x) {
            const auto ux = static_cast<std::size_t>(x);
            switch (bitCount) {
            case 24: out[x] = Color{row[ux * 3 + 2]} | (Color{row[ux * 3 + 1]} << 8) | (Color{row[ux * 3]} << 16); break;
            case 8: out[x] = TableColour(table, row[ux], colours); break;
            // The left pixel of a pair is in the high four bits; with 1 bit a pixel, likewise, the
            // leftmost is the highest bit.
            case 4: out[x] = TableColour(table, (row[ux / 2] >> ((ux % 2) ? 0 : 4)) & 0x0F, colours); break;
            default: out[x] = TableColour(table, (row[ux / 8] >> (7 - ux % 8)) & 1, colours); break;
            }
        }
    }
    return p;
}

Bytes EncodeBmp(const RgbImage& image)
{
    const auto width = static_cast<std::uint32_t>(image.width);
    const auto height = static_cast<std::uint32_t>(image.height);
    const std::uint32_t row = (width * 3 + 3) / 4 * 4;
    const std::uint32_t pixels = kBitmapFileHeaderBytes + kInfoHeaderBytes;
    ByteWriter w;
    w.u16(kBitmapMagic);
    w.u32(pixels + row * height); // the file size
    w.u32(0);
    w.u32(pixels); // where the rows begin
    w.u32(kInfoHeaderBytes);
    w.i32(image.width);
    w.i32(image.height); // positive: bottom-up
    w.u16(1);            // planes
    w.u16(24);           // bits a pixel
    // The fields above fill 16 of the header's 40 bytes; six zero words make up the other 24.
    for (int i = 0; i < 6; ++i)
        w.u32(0); // no compression, image size, resolutions, colour counts
    for (int y = image.height - 1; y >= 0; --y) {
        for (int x = 0; x < image.width; ++x) {
            const Color c = image.at(x, y);
            w.u8(static_cast<std::uint8_t>(c >> 16)); // blue
            w.u8(static_cast<std::uint8_t>(c >> 8));  // green
            w.u8(static_cast<std::uint8_t>(c));       // red
        }
        // A width of 5 has 15 bytes of colour in a row of 16, so one byte is added.
        for (std::uint32_t pad = width * 3; pad < row; ++pad)
            w.u8(0);
    }
    return w.take();
}

} // namespace dcs::graphics
