// The drawing calls a recording context took, each with the colours of its pen and brush, for
// comparing whole drawings at once.
#pragma once

#include "platform/draw/recording_context.h"

#include <ostream>
#include <string>
#include <vector>

namespace dcs::station::test {

struct Drawn {
    std::string call; // "rect 0,0 100,100", "fillrect ... c<colour>", "pie ..."
    Color line = 0;   // the pen's colour (0 when no pen)
    Color fill = 0;   // the brush's colour; kNoFill when no brush
    friend bool operator==(const Drawn&, const Drawn&) = default;
    friend std::ostream& operator<<(std::ostream& os, const Drawn& d)
    {
        return os << "{" << d.call << " line " << std::hex << d.line << " fill " << d.fill << std::dec << "}";
    }
};

inline constexpr Color kNoFill = 0xFFFFFFFF;

inline std::vector<Drawn> drawn(const RecordingContext& dc)
{
    std::vector<Drawn> out;
    for (const auto& c : dc.calls)
        out.push_back({c.text, c.nullPen ? 0 : c.pen.color, c.brush.style == BS_NULL ? kNoFill : c.brush.color});
    return out;
}

// The calls that start with `what`, with their colours.
inline std::vector<Drawn> drawn(const RecordingContext& dc, const std::string& what)
{
    std::vector<Drawn> out;
    for (const auto& d : drawn(dc))
        if (d.call.rfind(what, 0) == 0)
            out.push_back(d);
    return out;
}

// The fill colour of every call that starts with `what`.
inline std::vector<Color> fills(const RecordingContext& dc, const std::string& what)
{
    std::vector<Color> out;
    for (const auto& d : drawn(dc))
        if (d.call.rfind(what, 0) == 0)
            out.push_back(d.fill);
    return out;
}

} // namespace dcs::station::test
