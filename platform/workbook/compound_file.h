// The streams of a compound file, the container of old binary workbooks: its header, the sector
// allocation table with its extension sectors, the directory, and the mini stream that holds the
// small streams. Every sector number, chain and size is checked against the file, so that a
// damaged container is a WorkbookError naming the file, never a read outside it.
#pragma once

#include "platform/bytes/bytes.h"

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

namespace dcs::workbook {

// The signature that opens every compound file.
inline constexpr std::uint8_t kCompoundSignature[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};

// The whole of the first stream whose name is one of `names` (ASCII letter case ignored), in the
// order of the names; nothing when the container holds none of them.
std::optional<Bytes> readCompoundStream(ByteView file, std::initializer_list<std::string_view> names,
                                        const std::string& fileName);

} // namespace dcs::workbook
