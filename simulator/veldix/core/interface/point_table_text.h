// The simulator point table as text (the link's start document, default "MMI.LST"): one relation a
// line, a line ending at CR or LF, fields separated by tab or comma: the simulator type ("AI",
// "DI", "AO" or "DO"), the simulator variable name, the DCS point name and the simulator index
// (the decimal digits of the field, other characters ignored; empty gives 0). Further fields are
// ignored. Names are GBK as the file holds them, cut to 50 bytes at the last whole character.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace dcs::veldix {

// The simulator types by their letters.
inline constexpr char kSimAnalogIn = 'a';   // "AI": DCS to simulator, analog
inline constexpr char kSimDigitalIn = 'd';  // "DI": DCS to simulator, digital
inline constexpr char kSimAnalogOut = 'A';  // "AO": simulator to DCS, analog
inline constexpr char kSimDigitalOut = 'D'; // "DO": simulator to DCS, digital

struct PointTableLine {
    char simKind = 0;
    std::string simName; // GBK
    std::string dcsName; // GBK
    std::int32_t index = 0;
    // Taken: one of the four types and at least four fields. A line that is not taken but has a
    // type and both names still counts for the progress of reading.
    bool accepted = false;
};

// The lines that have a type and both names, in file order (taken or not).
std::vector<PointTableLine> readPointTableText(std::string_view text);

// The number of CR and LF bytes: the progress range of reading the text.
std::size_t lineBreakCount(std::string_view text);

// The length of the longest start of a GBK text that takes at most `limit` bytes and does not end
// inside a two-byte character.
std::size_t gbkCutLength(std::string_view gbk, std::size_t limit);

} // namespace dcs::veldix
