// The main frame's rules without windows: the pane sizes, the show/hide commands of the columns,
// the locate commands and the station list of the automatic matching's station choice.
#include "simulator/frame/column_panes.h"
#include "simulator/frame/frame_commands.h"
#include "simulator/frame/locate_commands.h"
#include "simulator/frame/match_stations.h"
#include "simulator/frame/pane_layout.h"

#include <gtest/gtest.h>

namespace dcs::simulator {
namespace {

// Checks the frame's rules as plain calls with expected results, so no window has to exist. The
// pane sizes and the locate commands are compared with fixed tables. The column test instead walks
// one object through a sequence in which each step builds on the state the previous ones left. The
// station test makes a new dialog object for each typed text and reads the result from its members
// after OnOK.
TEST(NexloFrameTables, PaneSizesOfTheClientArea)
{
    // The widths stand in the ratio 2:4:3, so 900 splits into ninths of 100 with nothing left
    // over.
    EXPECT_EQ(outerColumnWidths(900), (std::array<int, 3>{200, 400, 300}));
    EXPECT_EQ(innerRowHeights(600), (std::array<int, 2>{400, 200}));
    // Truncated, the first column takes what is left.
    EXPECT_EQ(outerColumnWidths(1000), (std::array<int, 3>{223, 444, 333}));
    // For the rows the rest goes to the last pane: two thirds of 601 truncate to 400, which leaves
    // 201.
    EXPECT_EQ(innerRowHeights(601), (std::array<int, 2>{400, 201}));
    EXPECT_EQ(outerColumnWidths(0), (std::array<int, 3>{0, 0, 0}));
}

TEST(NexloFrameTables, TheLastShownColumnCannotBeHidden)
{
    ColumnPanes panes;
    EXPECT_EQ(ColumnPanes::columnOfCommand(32773), 0);
    EXPECT_EQ(ColumnPanes::columnOfCommand(32776), 1);
    EXPECT_EQ(ColumnPanes::columnOfCommand(32771), 2);
    // This id lies between those of columns 2 and 0, so the ids form no run and a column cannot be
    // computed by subtraction.
    EXPECT_EQ(ColumnPanes::columnOfCommand(32772), std::nullopt);
    // All three columns start out shown, so these two calls hide the outer ones and leave the
    // middle one alone.
    EXPECT_TRUE(panes.toggle(0));
    EXPECT_TRUE(panes.toggle(2));
    EXPECT_EQ(panes.visibleCount(), 1);
    EXPECT_FALSE(panes.enabled(1)) << "the third column's command is disabled";
    EXPECT_TRUE(panes.checked(1));
    // The refused call must leave the column shown; the count of 2 at the end relies on it.
    EXPECT_FALSE(panes.toggle(1));
    EXPECT_TRUE(panes.enabled(0)) << "a hidden column can always come back";
    EXPECT_FALSE(panes.checked(0));
    EXPECT_TRUE(panes.toggle(0));
    EXPECT_TRUE(panes.enabled(1));
    EXPECT_EQ(panes.visibleCount(), 2);
}

TEST(NexloFrameTables, LocateCommandsInTheirTableOrder)
{
    struct Case {
        int id;
        CNexloDoc::RowKind group;
        bool last;
        const char* text;
    };
    // The end command has the higher id for AI, DI, PAT and PDT but the lower one for RT, TC, AO
    // and DO. First or last therefore has to come from the table and cannot be derived from the
    // id.
    const Case cases[] = {
        {32796, CNexloDoc::RowAI, false, "定位到AI数据点开始"}, {32797, CNexloDoc::RowAI, true, "定位到AI数据点结束"},
        {32798, CNexloDoc::RowDI, false, "定位到DI数据点开始"}, {32799, CNexloDoc::RowDI, true, "定位到DI数据点结束"},
        {32801, CNexloDoc::RowRT, false, "定位到RT数据点开始"}, {32800, CNexloDoc::RowRT, true, "定位到RT数据点结束"},
        {32803, CNexloDoc::RowTC, false, "定位到TC数据点开始"}, {32802, CNexloDoc::RowTC, true, "定位到TC数据点结束"},
        {32806, CNexloDoc::RowAO, false, "定位到AO数据点开始"}, {32804, CNexloDoc::RowAO, true, "定位到AO数据点结束"},
        {32808, CNexloDoc::RowDO, false, "定位到DO数据点开始"}, {32807, CNexloDoc::RowDO, true, "定位到DO数据点结束"},
        {32809, CNexloDoc::RowSimAnalog, false, "定位到PAT数据点开始"},
        {32810, CNexloDoc::RowSimAnalog, true, "定位到PAT数据点结束"},
        {32811, CNexloDoc::RowSimDigital, false, "定位到PDT数据点开始"},
        {32812, CNexloDoc::RowSimDigital, true, "定位到PDT数据点结束"},
    };
    // The loop indexes both tables together, so a difference in length has to end the test here.
    ASSERT_EQ(locateCommands().size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const LocateCommand& c = locateCommands()[i];
        SCOPED_TRACE(cases[i].id);
        EXPECT_EQ(c.id, cases[i].id);
        EXPECT_EQ(c.group, cases[i].group);
        EXPECT_EQ(c.last, cases[i].last);
        EXPECT_EQ(locateCommandText(c), cases[i].text);
    }
    // The id falls in the gap between the two AO commands, 32804 and 32806, and must not be taken
    // for either.
    EXPECT_FALSE(locateCommand(32805));
    // The standard tool bar carries them after "文件合并", in the table's order.
    const auto bar = cmd::standardToolBar();
    const auto merge = std::find(bar.begin(), bar.end(), cmd::kMergeFiles);
    // The loop below reads the entries behind this position, so the test cannot go on without it.
    ASSERT_NE(merge, bar.end());
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(merge[static_cast<std::ptrdiff_t>(i) + 1], cases[i].id);
}

TEST(NexloFrameTables, StationListsOfTheMatchingChoice)
{
    // The expected result for "1-200": the range is kept only up to station 100.
    std::vector<std::int32_t> upTo100;
    for (int s = 1; s <= 100; ++s)
        upTo100.push_back(s);
    struct Case {
        const char* typed;
        const char* cleaned;
        std::vector<std::int32_t> stations;
    };
    // Digits, commas and hyphens survive the cleaning and everything else is dropped, so " 7 ,
    // x8;" becomes "7,8". A descending range such as "5-3" gives no station, while the open "2-"
    // gives just 2.
    const Case cases[] = {
        {"1,3-5", "1,3-5", {1, 3, 4, 5}},
        {"5-3", "5-3", {}},
        {"2-", "2-", {2}},
        {"1，2", "12", {12}}, // the full-width comma is deleted like any other character
        {"1-200", "1-200", upTo100},
        {" 7 , x8;", "7,8", {7, 8}},
        {"3-4,9", "3-4,9", {3, 4, 9}},
        {",-,", ",-,", {}},
        {"", "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        CMatchStationsDlg dlg;
        EXPECT_EQ(dlg.OnOK(1, c.typed), c.cleaned);
        EXPECT_EQ(dlg.m_nChoice, 1);
        // Checked before the contents, because std::equal takes its length from the expected list
        // alone and would not notice a different count.
        ASSERT_EQ(dlg.m_nStations, static_cast<std::int32_t>(c.stations.size()));
        EXPECT_TRUE(std::equal(c.stations.begin(), c.stations.end(), dlg.m_stations.begin()));
    }
    CMatchStationsDlg all;
    EXPECT_EQ(all.OnOK(0, "1,2"), "1,2") << "all stations: the text is not read";
    EXPECT_EQ(all.m_nStations, 0);
    EXPECT_FALSE(CMatchStationsDlg::editEnabled(0));
    EXPECT_TRUE(CMatchStationsDlg::editEnabled(1));
}

} // namespace
} // namespace dcs::simulator
