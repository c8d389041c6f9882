// The printable page size of the document, in hundredths of an inch: from the default printer's
// paper, or the default page where no printer is set up.
#pragma once

#include "platform/draw/geometry.h"

#include <optional>

namespace dcs::diagram {

// The page size without a printer.
inline constexpr CPoint kDefaultPageSize{1700, 2200};

// A paper's width and height in tenths of a millimetre.
struct PaperTenthsMm {
    int width = 0;
    int height = 0;
};

// The paper's size in hundredths of an inch (each side rounded to the nearest); the default page
// without a paper, or for a paper without a positive size.
CPoint PageSizeOfPaper(const std::optional<PaperTenthsMm>& paper);

} // namespace dcs::diagram
