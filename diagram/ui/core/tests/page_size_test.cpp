// The page size of the document from a printer's paper.
#include "diagram/ui/core/page_size.h"

#include <gtest/gtest.h>

namespace dcs::diagram {
namespace {

TEST(PageSize, PaperInHundredthsOfAnInchOrTheDefaultPage)
{
    // A tenth of a millimetre is 250/635 hundredths of an inch: the A4 width of 2100 gives 826.8,
    // rounded to 827, and Letter's 2159 gives exactly 850. One side of 0 is enough for the whole
    // default page.
    const struct {
        const char* name;
        std::optional<PaperTenthsMm> paper;
        CPoint size;
    } cases[] = {
        {"no printer", std::nullopt, {1700, 2200}},
        {"A4", PaperTenthsMm{2100, 2970}, {827, 1169}},
        {"Letter", PaperTenthsMm{2159, 2794}, {850, 1100}},
        {"A3 landscape", PaperTenthsMm{4200, 2970}, {1654, 1169}},
        {"a paper without size", PaperTenthsMm{0, 2970}, {1700, 2200}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PageSizeOfPaper(c.paper), c.size);
    }
}

} // namespace
} // namespace dcs::diagram
