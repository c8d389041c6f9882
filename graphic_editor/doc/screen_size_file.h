// "writeXY.txt" in the working folder's picture folder: the engineering station's screen size, the
// width in pixels as decimal digits padded with zero bytes to 10 bytes, then the height alike.
#pragma once

#include "platform/bytes/bytes.h"

#include <filesystem>

namespace dcs::graphics {

inline constexpr std::size_t kScreenSizeFieldBytes = 10;

Bytes ScreenSizeBytes(int width, int height);
// Creates or replaces the file; false when it cannot be written (the picture folder is missing).
bool WriteScreenSize(const std::filesystem::path& file, int width, int height);

} // namespace dcs::graphics
