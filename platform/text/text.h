// Text conversion at the file boundary: UTF-8 in memory, GBK in files, datagrams and shared memory.
// Bytes that are not valid GBK decode to private-use characters U+F780..U+F7FF (one per byte) and
// encode back to the same byte, so every byte string survives decode + encode unchanged.
#pragma once

#include <string>
#include <string_view>

namespace dcs {

std::string gbkToUtf8(std::string_view gbk);
std::string utf8ToGbk(std::string_view utf8);

// Number of GBK bytes the UTF-8 text takes in a file (widths and padding count these).
std::size_t gbkLength(std::string_view utf8);

// The longest start of a GBK text that takes at most `limit` bytes and ends after a whole
// character (a lead byte 0x81..0xFE and the byte after it count as one).
std::string_view gbkWholePrefix(std::string_view gbk, std::size_t limit);

} // namespace dcs
