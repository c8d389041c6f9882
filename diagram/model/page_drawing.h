// What the view draws around the objects of a page: the dot grid and the frame with its title
// block (design and user organisation, designer, checker, page title, date, sheet numbers).
#pragma once

#include <string>

namespace dcs {
class DrawContext;
}

namespace dcs::diagram {

// One grey pixel at every (5i, -5j) with 0 <= 5i <= 1020 and 0 <= 5j <= 765, whatever the page's
// extent.
void DrawGrid(DrawContext& dc);

struct TitleBlock {
    int width = 1024;   // page extent
    int height = 768;
    std::string designUnit;
    std::string userUnit;
    std::string designer;
    std::string checker;
    std::string pageTitle;
    std::string date;   // "%4d - %2d - %2d"
    std::string sheets; // "共%d张  第%d张"
    bool printing = false; // the design unit stands 7 units higher on paper
};

// The frame and the title block in the page's lower right corner.
void DrawFrame(DrawContext& dc, const TitleBlock& block);
// Today's local date as the title block shows it.
std::string TitleBlockDate();

} // namespace dcs::diagram
