// The pages of the printed report on an A4 page at 300 dpi (46 body lines a page): positions in
// twips worked out by hand, the continuation marks, the footer with the given date, rows cut at the
// right limit, recall groups as blocks, and the SOE list printed as rows.
#include "history/editor/report_pages.h"
#include "history/editor/testing/parvek_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace dcs::history {
namespace {

constexpr int kA4Width = 2481, kA4Height = 3510, kDpi = 300;
const std::vector<std::string> kNormalTitles = {"点名", "说明", "站号", "卡件号", "通道", "不灵敏区(%)"};
const std::vector<int> kNormalWidths = {80, 140, 50, 50, 50, 90};

std::vector<std::string> textsOf(const ReportPage& page)
{
    std::vector<std::string> texts;
    for (const auto& t : page.texts)
        texts.push_back(t.text);
    return texts;
}

const ReportText* find(const ReportPage& page, const std::string& text)
{
    const auto it = std::ranges::find(page.texts, text, &ReportText::text);
    return it == page.texts.end() ? nullptr : &*it;
}

std::vector<std::vector<std::string>> rows(int count)
{
    std::vector<std::vector<std::string>> r;
    for (int i = 0; i < count; ++i)
        r.push_back({"P" + std::to_string(i), "说明", "1", "3", "5", "1.000000"});
    return r;
}

struct ReportPagesTest : ::testing::Test {
    testing::ParvekProject project{"report_pages"};
};

TEST_F(ReportPagesTest, AFullPageOfRowsLeavesASecondPageWithHeaderAndFooterOnly)
{
    auto doc = project.opened();
    const ReportJob job = MakeReportJob(*doc, RecordKind::Normal, rows(46), kNormalTitles, kNormalWidths, kA4Width,
                                        kA4Height, kDpi, kDpi, {2009, 3, 7});
    EXPECT_EQ(job.measures.m_nPageHeight, 279);
    EXPECT_EQ(job.measures.m_nLinesPerPage, 46);
    EXPECT_EQ(job.measures.m_nPageCount, 2);

    const ReportPage one = BuildReportPage(*doc, job, 1);
    ASSERT_NE(find(one, "历史数据库报告"), nullptr);
    EXPECT_EQ(find(one, "历史数据库报告")->x, 2266); // 2 × 20 mm
    EXPECT_EQ(find(one, "历史数据库报告")->y, -1133);
    EXPECT_EQ(find(one, "历史数据库报告")->font, ReportFont::Title);
    ASSERT_NE(find(one, "记录类型：普通记录"), nullptr);
    EXPECT_EQ(find(one, "记录类型：普通记录")->y, -1700); // 30 mm down
    // Column titles 35 mm down, each advanced by its list width (pixels × 100 / 7).
    ASSERT_NE(find(one, "说明"), nullptr);
    EXPECT_EQ(find(one, "说明")->x, 1133 + 1142);
    EXPECT_EQ(find(one, "不灵敏区(%)")->x, 1133 + 1142 + 2000 + 3 * 714);
    EXPECT_EQ(find(one, "不灵敏区(%)")->y, -1984);
    // Body: 40 mm down, 280 twips a line.
    EXPECT_EQ(find(one, "P0")->y, -2267);
    EXPECT_EQ(find(one, "P45")->y, -2267 - 45 * 280);
    EXPECT_EQ(find(one, "P45")->font, ReportFont::Body);
    // The rules: 200 twips under the title's line (280 twips high) to the reached x; the footer's
    // at the body's end.
    ASSERT_EQ(one.rules.size(), 2u);
    EXPECT_EQ(one.rules[0].y, -1613);
    EXPECT_EQ(one.rules[0].x2, 1133 + 1142 + 2000 + 3 * 714 + 1285);
    EXPECT_EQ(one.rules[0].width, 0);
    EXPECT_EQ(one.rules[1].y, -15250); // 269 mm
    ASSERT_NE(find(one, "共 2 页，第 1 页      打印时间：2009年3月7日"), nullptr);
    EXPECT_EQ(find(one, "共 2 页，第 1 页      打印时间：2009年3月7日")->y, -15250 - 283);

    const ReportPage two = BuildReportPage(*doc, job, 2);
    EXPECT_EQ(textsOf(two), (std::vector<std::string>{"历史数据库报告（续）", "记录类型：普通记录    (续)", "点名",
                                                      "说明", "站号", "卡件号", "通道", "不灵敏区(%)",
                                                      "共 2 页，第 2 页      打印时间：2009年3月7日"}));
}

TEST_F(ReportPagesTest, RowsWiderThanThePageAreCutColumnByColumn)
{
    auto doc = project.opened();
    // The limit is 20 + 163 − 20 mm = 9240 twips; the second column (600 pixels) passes it.
    const ReportJob job = MakeReportJob(*doc, RecordKind::Hour, {{"AI01", "说明", "1", "", "", "平均值"}},
                                        {"点名", "说明", "站号", "卡件号", "通道", "计算类型"},
                                        {80, 600, 50, 50, 50, 80}, kA4Width, kA4Height, kDpi, kDpi, {2026, 12, 14});
    const ReportPage page = BuildReportPage(*doc, job, 1);
    EXPECT_EQ(textsOf(page), (std::vector<std::string>{"历史数据库报告", "记录类型：小时记录", "点名", "说明", "AI01",
                                                       "说明", "共 1 页，第 1 页      打印时间：2026年12月14日"}));
}

TEST_F(ReportPagesTest, RecallGroupsPrintAsBlocksOfLines)
{
    testing::DefinitionsBuilder()
        .recall({3, "给水泵", {{"DI01", HistoryPointKind::DI, 1}, {"DI02", HistoryPointKind::DI, 0}},
                 {{"AI01", HistoryPointKind::AI, 5, 10, 20}, {"AI02"}, {"AM01", HistoryPointKind::AM}}})
        .write(project.folder());
    auto doc = project.opened();
    const ReportJob job = MakeReportJob(*doc, RecordKind::RecallItems, rows(3), {}, {}, kA4Width, kA4Height, kDpi,
                                        kDpi, {2026, 1, 2});
    const ReportPage page = BuildReportPage(*doc, job, 1);
    const std::vector<std::string> expected = {
        "历史数据库报告", "记录类型：追忆记录——共有 1 个追忆记录组", "追忆记录组3 , 说明: 给水泵", "触发条件 (2个):",
        "DI01", "触发值：1", "DI02", "触发值：0", "点名", "采样间隔时间", "触发前点数", "触发后点数",
        "AI01", "5", "10", "20", "AI02", "10", "50", "50", "AM01", "10", "50", "50",
        "共 1 页，第 1 页      打印时间：2026年1月2日"};
    EXPECT_EQ(textsOf(page), expected);
    // Line 8 (from 0) is the last item, line 9 the closing rule; values at 80, 170 and 270 pixels.
    EXPECT_EQ(page.texts[20].y, -2267 - 8 * 280);
    EXPECT_EQ(page.rules[2].y, -2267 - 9 * 280 - 140);
    EXPECT_EQ(page.texts[21].x, 1133 + 1142);
    EXPECT_EQ(page.texts[22].x, 1133 + 2428);
    EXPECT_EQ(page.texts[23].x, 1133 + 3857);
    // Header rule heavy on page 1, to 80 + 80 + 90 + 100 pixels; the thin rule under the titles
    // and the heavy one after the items; then the footer.
    ASSERT_EQ(page.rules.size(), 4u);
    EXPECT_EQ(page.rules[0].width, 28);
    EXPECT_EQ(page.rules[0].x2, 1133 + 1142 + 1142 + 1285 + 1428);
    EXPECT_EQ(page.rules[1].width, 0);
    EXPECT_EQ(page.rules[2].width, 28);
    EXPECT_EQ(page.rules[2].x2, page.rules[0].x2);
    EXPECT_EQ(job.measures.m_nPageCount, 1);
}

TEST_F(ReportPagesTest, TheSoeListPrintsItsRowsUnderItsOwnKind)
{
    auto doc = project.opened();
    const ReportJob job = MakeReportJob(*doc, RecordKind::Soe, {{"DI01", "1号给水泵运行", "1", "", "1"}},
                                        {"点名", "说明", "站号", "卡件号", "通道"}, {80, 140, 50, 50, 50}, kA4Width,
                                        kA4Height, kDpi, kDpi, {2026, 12, 14});
    const auto texts = textsOf(BuildReportPage(*doc, job, 1));
    EXPECT_EQ(texts[1], "记录类型：SOE触发条件");
    EXPECT_NE(std::ranges::find(texts, "1号给水泵运行"), texts.end());
}

} // namespace
} // namespace dcs::history
