// The simulator host stand-in's point list.
#include "tools/simhost/simhost_points.h"
#include "platform/text/text.h"

#include <charconv>

namespace dcs::simhost {

// Turns the text of a point list into one vector of names per kind and looks single points up in
// such a vector. parsePointList trims each line and appends its name, so a name's position in the
// vector is its point number; findPoint relies on that numbering. The first bad line throws, so a
// partial list is not returned.
PointList parsePointList(std::string_view text)
{
    PointList points;
    int lineNumber = 0;
    std::size_t at = 0;
    while (at <= text.size()) {
        std::size_t end = text.find('\n', at);
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view line = text.substr(at, end - at);
        at = end + 1;
        ++lineNumber;
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t'))
            line.remove_suffix(1);
        while (!line.empty() && (line.front() == ' ' || line.front() == '\t'))
            line.remove_prefix(1);
        if (line.empty() || line.front() == '#')
            continue;
        // Without a separator the whole line becomes the kind and the name stays empty, so a bare
        // "A" is refused below.
        const std::size_t space = line.find_first_of(" \t");
        const std::string_view kind = line.substr(0, space);
        std::string_view name = space == std::string_view::npos ? std::string_view() : line.substr(space + 1);
        while (!name.empty() && (name.front() == ' ' || name.front() == '\t'))
            name.remove_prefix(1);
        if ((kind != "A" && kind != "D") || name.empty())
            throw PointListError("line " + std::to_string(lineNumber) + ": not \"A <name>\" or \"D <name>\"");
        if (gbkLength(name) > 20)
            throw PointListError("line " + std::to_string(lineNumber) + ": a name of more than 20 bytes");
        (kind == "A" ? points.analog : points.digital).emplace_back(std::string(name));
    }
    return points;
}

// A key that reads wholly as an int counts as an index and is not tried as a name: with three
// slots "2" gives 2, "0" and "3" give nothing. Other keys, such as "1A", are compared with the
// names from slot 1 on.
std::optional<int> findPoint(const std::vector<std::optional<std::string>>& points, std::string_view key)
{
    int index = 0;
    const auto [end, ec] = std::from_chars(key.data(), key.data() + key.size(), index);
    if (ec == std::errc() && end == key.data() + key.size())
        return index >= 1 && static_cast<std::size_t>(index) < points.size() ? std::optional<int>(index) : std::nullopt;
    for (std::size_t i = 1; i < points.size(); ++i)
        if (points[i] && *points[i] == key)
            return static_cast<int>(i);
    return std::nullopt;
}

} // namespace dcs::simhost
