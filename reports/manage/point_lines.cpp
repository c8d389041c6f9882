// Point lines.
#include "reports/manage/point_lines.h"

#include "platform/text/text.h"

namespace dcs::reports {

// Pads by GBK length, not by size() of the string: a name of 5 GBK bytes gets 3 blanks before ":
// ".
std::string PointLine(std::string_view name, std::string_view desc)
{
    std::string line(name);
    const std::size_t bytes = gbkLength(name);
    if (bytes < kPointNameWidth)
        line.append(kPointNameWidth - bytes, ' ');
    line += ": ";
    line += desc;
    return line;
}

} // namespace dcs::reports
