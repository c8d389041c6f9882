// The page size rule.
#include "diagram/ui/core/page_size.h"

#include <cstdint>

namespace dcs::diagram {

namespace {
// 254 tenths of a millimetre make 100 hundredths of an inch; halves round away from zero.
int HundredthsOfInch(int tenthsMm)
{
    return static_cast<int>((std::int64_t{tenthsMm} * 250 + 635 / 2) / 635);
}
} // namespace

CPoint PageSizeOfPaper(const std::optional<PaperTenthsMm>& paper)
{
    if (!paper || paper->width <= 0 || paper->height <= 0)
        return kDefaultPageSize;
    return {HundredthsOfInch(paper->width), HundredthsOfInch(paper->height)};
}

} // namespace dcs::diagram
