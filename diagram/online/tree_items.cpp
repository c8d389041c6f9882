// Reading the numbers of a tree item.
#include "diagram/online/tree_items.h"

#include "diagram/blocks/common/parse_number_list.h"
#include "diagram/online/message_format.h"

namespace dcs::diagram {

BlockPlace PlaceInText(const std::string& text)
{
    // Zeros stay wherever the text holds no number. "Page:3  Block:12" fills in 3 and 12, which
    // become page 3, block 12; the casts drop any fraction.
    double v[2] = {0, 0};
    int n = 0;
    ParseNumberList(text, v, n);
    return {static_cast<int>(v[0]), static_cast<int>(v[1])};
}

std::string FindHitText(int page, int block) { return FormatOnlineText("Page: %d  Block: %d", page, block); }
std::string StatisticsHitText(int page, int block) { return FormatOnlineText("Page:%d  Block:%d", page, block); }

} // namespace dcs::diagram
