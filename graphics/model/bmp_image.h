// Windows bitmap files as pictures carry them and both the editor and the operator stations draw
// them: the 14-byte file header ("BM", the file size), the information header, the colour table
// and the pixel rows of 1, 4, 8 or 24 bits. Every size and offset is checked against the bytes.
#pragma once

#include "platform/bytes/bytes.h"
#include "platform/draw/draw_context.h"

#include <cstddef>
#include <cstdint>

namespace dcs::graphics {

inline constexpr std::size_t kBitmapFileHeaderBytes = 14;
inline constexpr std::uint16_t kBitmapMagic = 0x4D42; // "BM"
// A bitmap file holds at least the file header and the 40-byte information header; a larger one
// than 64 MiB is no picture of a screen.
inline constexpr std::uint32_t kSmallestBitmapFile = 54;
inline constexpr std::uint32_t kLargestBitmapFile = 64u << 20;
inline constexpr std::uint32_t kCoreInfoHeaderBytes = 12;
inline constexpr std::uint32_t kInfoHeaderBytes = 40;
// More pixels than this are refused rather than decoded (64 MiB of colours).
inline constexpr std::uint64_t kLargestBitmapPixels = 16u << 20;

// Why a bitmap gives no picture.
enum class BmpRefusal {
    None,
    NotABitmap,  // no "BM" at the start
    CoreHeader,  // the old 12-byte information header: not drawn
    Damaged,     // a size, a colour table or the pixel rows that the bytes do not hold
    Unsupported, // compressed, or a bit count other than 1, 4, 8 and 24
};

// The file size of a bitmap file's header (bytes 2 to 5); 0 when fewer than 14 bytes.
std::uint32_t BmpFileSize(ByteView file);
// The used-colour count, or when that is 0: 16 for 4 bits, 256 for 8, 0 for 24, 2 for any other.
std::uint32_t BmpColourCount(std::uint16_t bitCount, std::uint32_t coloursUsed);

struct BmpPicture {
    BmpRefusal refusal = BmpRefusal::None;
    RgbImage image;
    std::uint32_t colourCount = 0; // the palette's entries
    bool ok() const { return refusal == BmpRefusal::None; }
};

// A 24-bit bitmap file of the image: the 14-byte file header, the 40-byte information header and
// the pixel rows bottom-up, each padded to a multiple of four bytes (blue, green, red a pixel).
Bytes EncodeBmp(const RgbImage& image);

// Decodes a whole bitmap file (header and the file size's bytes; bytes past that are ignored).
// The pixel rows follow the information header and the colour table; a row goes bottom-up unless
// the height is negative; an index beyond the colour table gives black.
BmpPicture DecodeBmp(ByteView file);

} // namespace dcs::graphics
