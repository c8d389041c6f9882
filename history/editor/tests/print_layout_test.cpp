// The page measures of the printed report: an A4 page at two resolutions, the page count at the
// boundary, and the lines of recall groups.
#include "history/editor/print_layout.h"
#include "history/editor/testing/parvek_fixture.h"

#include <gtest/gtest.h>

namespace dcs::history {
namespace {

TEST(PrintLayoutTest, AnA4PageCountsWholeInches)
{
    for (const int dpi : {300, 600}) {
        // 8.27 × 11.7 inches: 8 × 11 whole inches.
        const PrintMeasures m = ComputePrintMeasures(827 * dpi / 100, 1170 * dpi / 100, dpi, dpi, 0);
        EXPECT_EQ(m.m_nPageHeight, 279) << dpi;
        EXPECT_EQ(m.m_nPageWidth, 203) << dpi;
        EXPECT_EQ(m.m_nBodyHeight, 229) << dpi;
        EXPECT_EQ(m.m_nBodyWidth, 163) << dpi;
        EXPECT_EQ(m.m_nLinesPerPage, 46) << dpi; // 229 mm / 4.939 mm
        EXPECT_EQ(m.m_nPageCount, 1) << dpi;
    }
    struct Case {
        int lines, pages;
    };
    for (const Case c : {Case{45, 1}, Case{46, 2}, Case{91, 2}, Case{92, 3}})
        EXPECT_EQ(ComputePrintMeasures(2481, 3510, 300, 300, c.lines).m_nPageCount, c.pages) << c.lines;
    EXPECT_EQ(ComputePrintMeasures(100, 100, 0, 0, 5).m_nLinesPerPage, 1);
}

TEST(PrintLayoutTest, RecallGroupsPrintAsBlocksAndOtherListsAsRows)
{
    testing::ParvekProject project("print_lines");
    testing::DefinitionsBuilder()
        .recall({1, "", {{"DI01"}, {"DI02"}}, {{"AI01"}, {"AI02"}, {"AM01"}}})
        .write(project.folder());
    auto doc = project.opened();
    EXPECT_EQ(PrintLines(*doc, RecordKind::RecallGroups, 1), 10);
    EXPECT_EQ(PrintLines(*doc, RecordKind::RecallItems, 3), 10);
    EXPECT_EQ(PrintLines(*doc, RecordKind::Soe, 7), 7);
    EXPECT_EQ(PrintLines(*doc, RecordKind::Normal, 4), 4);
}

} // namespace
} // namespace dcs::history
