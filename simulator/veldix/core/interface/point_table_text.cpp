// Reading the text point table.
#include "simulator/veldix/core/interface/point_table_text.h"
#include "simulator/veldix/core/interface/sim_interface.h"

#include <algorithm>
#include <limits>

namespace dcs::veldix {

namespace {

// Splits a text into lines, each line into at most four fields, and those into records that own
// their names. Types are matched exactly, so "ai" gives 0, and readPointTableText then keeps the
// line but does not accept it. Nothing is reported as an error: short or incomplete lines are
// dropped.
char simKindOf(std::string_view type)
{
    if (type == "AI")
        return kSimAnalogIn;
    if (type == "DI")
        return kSimDigitalIn;
    if (type == "AO")
        return kSimAnalogOut;
    if (type == "DO")
        return kSimDigitalOut;
    return 0;
}

// Collects the digits and skips the rest, so "1a2" gives 12 and "-5" gives 5. Holding the value at
// the int32 maximum after each digit keeps the 64-bit product from overflowing.
std::int32_t indexOf(std::string_view field)
{
    std::int64_t value = 0;
    for (const char c : field)
        if (c >= '0' && c <= '9')
            value = std::min<std::int64_t>(value * 10 + (c - '0'), std::numeric_limits<std::int32_t>::max());
    return static_cast<std::int32_t>(value);
}

std::string cutName(std::string_view gbk) { return std::string(gbk.substr(0, gbkCutLength(gbk, kSimNameBytes))); }

// The fields of one line; `wanted` fields at most (the rest is not looked at).
std::vector<std::string_view> fieldsOf(std::string_view line, std::size_t wanted)
{
    std::vector<std::string_view> fields;
    std::size_t at = 0;
    while (fields.size() < wanted) {
        const std::size_t end = line.find_first_of("\t,", at);
        if (end == std::string_view::npos) {
            // The rest of the line is a field even when empty, so "AI,x,y," has four fields and
            // index 0, while "AI,x,y" has three.
            fields.push_back(line.substr(at));
            break;
        }
        fields.push_back(line.substr(at, end - at));
        at = end + 1;
    }
    return fields;
}

} // namespace

std::size_t gbkCutLength(std::string_view gbk, std::size_t limit)
{
    // The walk starts at the front because a second byte can have the same value as a first one.
    // With limit 50, 49 single bytes and then a two-byte character give 49, as 51 would be too
    // long.
    std::size_t at = 0;
    while (at < gbk.size()) {
        const auto lead = static_cast<unsigned char>(gbk[at]);
        // A lead byte with nothing after it counts as one byte.
        const std::size_t width = (lead >= 0x81 && lead <= 0xFE && at + 1 < gbk.size()) ? 2 : 1;
        if (at + width > limit)
            break;
        at += width;
    }
    return at;
}

std::size_t lineBreakCount(std::string_view text)
{
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) { return c == '\r' || c == '\n'; }));
}

std::vector<PointTableLine> readPointTableText(std::string_view text)
{
    std::vector<PointTableLine> lines;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find_first_of("\r\n", at);
        if (end == std::string_view::npos)
            end = text.size();
        const std::string_view line = text.substr(at, end - at);
        at = end + 1;
        const auto fields = fieldsOf(line, 4);
        // This also drops the empty line found between CR and LF.
        if (fields.size() < 3 || fields[0].empty() || fields[1].empty() || fields[2].empty())
            continue;
        PointTableLine l;
        l.simKind = simKindOf(fields[0]);
        l.simName = cutName(fields[1]);
        l.dcsName = cutName(fields[2]);
        l.accepted = l.simKind != 0 && fields.size() == 4;
        if (fields.size() == 4)
            l.index = indexOf(fields[3]);
        lines.push_back(std::move(l));
    }
    return lines;
}

} // namespace dcs::veldix
