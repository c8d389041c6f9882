// The logical-font record that a text object stores: 60 bytes, little-endian - height, width,
// escapement, orientation and weight (int32 each), italic, underline, strike-out, character set,
// output precision, clipping precision, quality, pitch and family (one byte each), then the face
// name in 32 bytes (GBK, zero-terminated). The object keeps the bytes as stored, so that a diagram
// file gives back the record byte for byte.
#pragma once

#include "platform/draw/draw_context.h"

#include <array>
#include <cstdint>

namespace dcs::diagram {

inline constexpr std::size_t kFontRecordSize = 60;
using FontRecord = std::array<std::uint8_t, kFontRecordSize>;

// The record's font; the face name up to its first zero byte (or the 32 bytes).
LogFont DecodeFontRecord(const FontRecord& record);
// The record of a font; a face name longer than 31 bytes in GBK is cut after whole characters.
FontRecord EncodeFontRecord(const LogFont& font);

// A new text object's font: Arial of height 10, normal weight, ANSI, modern family.
FontRecord DefaultTextFontRecord();

} // namespace dcs::diagram
