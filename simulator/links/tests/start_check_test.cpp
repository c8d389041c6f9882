// The start check: its log lines with their counts, what disabling undoes, the entries it builds
// from the point records, and the links of relations that share an AO or DO point.
#include "platform/file/file.h"
#include "platform/text/text.h"
#include "simulator/links/start_check.h"
#include "simulator/links/tests/link_fixture.h"
#include "simulator/testing/recording_log.h"

#include <gtest/gtest.h>

#include <random>

namespace dcs::simulator {
namespace {

namespace fs = std::filesystem;

class NexloStartCheck : public ::testing::Test {
protected:
    NexloStartCheck()
    {
        std::random_device rd;
        folder = fs::temp_directory_path() / ("nexlo_start_check_" + std::to_string(rd()));
        fs::create_directories(folder);
        f.stations = {1, 2};
        ai1 = f.point(f.points.m_listAI, 1, 1);
        ai1->m_real3 = 12.5;
        for (const std::int32_t n : {2, 6, 7})
            f.point(f.points.m_listAI, n, 2);
        di3 = f.point(f.points.m_listDI, 3, 2);
        di3->m_word8 = 1;
        ao4 = f.point(f.points.m_listAO, 4, 1);
        ao4->m_real2 = 7.0;
        f.point(f.points.m_listAO, 12000, 1);
        do5 = f.point(f.points.m_listDO, 5, 2);
        do5->m_word7 = 1;
    }
    ~NexloStartCheck() override { fs::remove_all(folder); }

    StartCheckResult run(CheckViewHooks views = {})
    {
        StartCheck check = f.check(folder / kCheckLogFile, log);
        check.views = std::move(views);
        return CheckRelationTable(check, links, outputs);
    }
    std::vector<std::string> logLines() const
    {
        const Bytes b = readFile(folder / kCheckLogFile);
        const std::string text = gbkToUtf8(std::string_view(reinterpret_cast<const char*>(b.data()), b.size()));
        std::vector<std::string> lines;
        std::size_t at = 0;
        while (at < text.size()) {
            const std::size_t end = text.find("\r\n", at);
            EXPECT_NE(end, std::string::npos) << "every line ends with CR LF";
            if (end == std::string::npos)
                break;
            lines.push_back(text.substr(at, end - at));
            at = end + 2;
        }
        return lines;
    }

    fs::path folder;
    testing::LinkFixture f;
    testing::RecordingLog log;
    LinkTables links;
    OutputRelations outputs;
    NexloAI* ai1;
    NexloDI* di3;
    NexloAO* ao4;
    NexloDO* do5;
};

TEST_F(NexloStartCheck, EveryFindingIsLoggedCountedAndDisabled)
{
    f.relate('a', 1, 'A', 1).m_bValid = 0;           // already disabled
    f.relate('a', 2, 'A', 20);                       // index beyond the analog count
    f.relate('d', 3, 'D', 15);                       // beyond the digital count
    f.relate('a', 6, 'A', 3, "OTHER");               // name changed
    f.relate('a', 7, 'X', 3);                        // no such simulator kind
    f.relate('t', 99, 'A', 4);                       // DCS input missing
    f.relate('A', 77, 'A', 5);                       // AO missing
    f.relate('A', 12000, 'A', 6);                    // AO beyond the number index
    f.relate('a', 0, 'A', 7);                        // no DCS number: silently
    const StartCheckResult r = run();
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(logLines(), (std::vector<std::string>{
                              "if(!pRSItem->bValid)",
                              "列表中仿真机点名为:SA20,索引号超出范围!",
                              "列表中仿真机点名为:SD15索引号超出范围!",
                              "列表中仿真机点名为:OTHER点名已更改!",
                              "列表中仿真机点名为:SA3数据类型错误!",
                              "error!",
                              "列表中DCS点名为:P99与DCS数据库里索引号相同的点名称不对应!",
                              "列表中DCS点名为:P77与DCS数据库里索引号相同的点名称不对应!",
                              "iDCSPointIndex>MAX_PIONTINDEX",
                          }));
    // Errors: two index ranges, the kind, "error!" and the index limit; notes: the disabled one,
    // the changed name and the two DCS name lines.
    EXPECT_EQ(r.errors, 5);
    EXPECT_EQ(r.notes, 4);
    std::vector<int> valid;
    for (const auto& item : f.table.m_listRelation)
        valid.push_back(item->m_bValid);
    EXPECT_EQ(valid, (std::vector<int>{0, 0, 0, 0, 0, 0, 0, 1, 0}));
    EXPECT_TRUE(log.texts().empty());
}

// Disabling undoes the marks; a mark that was not set is an error of its own.
TEST_F(NexloStartCheck, DisablingUndoesTheLinkMarks)
{
    f.relate('a', 1, 'A', 30);                  // out of range: AI 1 loses its mark
    f.relate('A', 4, 'A', 2, "OTHER");          // name changed: AO 4's count goes down
    f.relate('A', 4, 'A', 3);                   // stays
    f.relate('d', 3, 'D', 1, "OTHER");          // DI 3 ...
    di3->bHasInput = 0;                         // ... whose mark was lost before
    std::vector<std::string> rowMarks;
    CheckViewHooks views;
    views.SetSimulatorRowMark = [&](char type, std::int32_t index, bool set, bool written) {
        rowMarks.push_back(std::string(1, type) + std::to_string(index) + (set ? " set" : " cleared") +
                           (written ? " written" : " feeding"));
    };
    views.SetDcsRowMark = [&](char kind, std::int32_t number, bool set) {
        rowMarks.push_back(std::string(1, kind) + std::to_string(number) + (set ? " set" : " cleared"));
    };
    const StartCheckResult r = run(views);
    // The simulator rows lose the mark they carry: a point written by the AO, one feeding the inputs.
    EXPECT_EQ(rowMarks, (std::vector<std::string>{"a1 cleared", "A30 cleared feeding", "A2 cleared written",
                                                  "d3 cleared", "D1 cleared feeding"}));
    EXPECT_EQ(ai1->bHasInput, 0);
    EXPECT_EQ(f.table.m_simAnalogHasInput[2], 0);
    EXPECT_EQ(f.table.m_simAnalogHasInput[3], 1);
    EXPECT_EQ(ao4->nOutputLinks, 1);
    EXPECT_EQ(ao4->bHasOutput, 1);
    EXPECT_EQ(f.table.m_simDigitalOutputCount[1], 0);
    const auto lines = logLines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "pDataDI->bHasInput = FALSE"), lines.end());
    EXPECT_EQ(r.errors, 2); // the index range and the lost mark
}

TEST_F(NexloStartCheck, EntriesComeFromThePointRecordsGroupedByStation)
{
    f.relate('d', 3, 'D', 2);
    f.relate('a', 2, 'A', 2);
    f.relate('a', 1, 'A', 1);
    f.relate('D', 5, 'A', 4);
    f.relate('A', 4, 'D', 5);
    const StartCheckResult r = run();
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.errors + r.notes, 0);
    const LinkTable& ai = links.table(LinkAI);
    ASSERT_EQ(ai.count(), 2);
    EXPECT_EQ(ai[0].m_nDcsNumber, 1); // station 1 first
    EXPECT_EQ(ai[0].m_nStation, 1);
    EXPECT_EQ(ai[0].m_dValue.load(), 12.5);
    EXPECT_EQ(ai[1].m_nStation, 2);
    EXPECT_EQ(links.range(LinkAI, 1).first, 1);
    EXPECT_EQ(links.table(LinkDI)[0].m_nValue.load(), 1);
    EXPECT_EQ(links.table(LinkAO)[0].m_dValue.load(), 7.0);
    EXPECT_EQ(links.table(LinkDO)[0].m_nValue.load(), 1);
    ASSERT_EQ(outputs.ao.size(), 1u);
    ASSERT_EQ(outputs.dout.size(), 1u);
    EXPECT_EQ(outputs.ao[0].m_pLink, &links.table(LinkAO)[0]);
    EXPECT_EQ(links.m_aoIndex[4], 0);
    EXPECT_EQ(links.m_doIndex[5], 0);
    EXPECT_EQ(links.m_nMinAO, 4);
    EXPECT_EQ(links.m_nMaxDO, 5);
    // Every valid relation leads to its own entry.
    for (const auto& item : f.table.m_listRelation) {
        ASSERT_NE(item->m_pLink, nullptr);
        EXPECT_EQ(item->m_pLink->m_nDcsNumber, item->m_nDcsNumber);
    }
}

// Two relations read AO 40: the second is linked to the entry of the first when it is inserted;
// later insertions move that entry. At the end both lead to AO 40's entry, and so do their
// copies in the output relation array.
TEST_F(NexloStartCheck, RelationsSharingAnOutputPointLeadToItsEntryAfterLaterInsertions)
{
    for (const std::int32_t n : {40, 50, 10, 20})
        f.point(f.points.m_listAO, n, 1);
    f.relate('A', 40, 'A', 1);
    f.relate('A', 50, 'A', 2);
    f.relate('A', 40, 'D', 1); // shares AO 40
    f.relate('A', 10, 'A', 3); // moves AO 40 up
    f.relate('A', 20, 'A', 4); // and again
    ASSERT_TRUE(run().ok);
    ASSERT_EQ(outputs.ao.size(), 5u);
    for (const CRelationshipItem& r : outputs.ao) {
        ASSERT_NE(r.m_pLink, nullptr);
        EXPECT_EQ(r.m_pLink->m_nDcsNumber, r.m_nDcsNumber) << r.m_cSimType << r.m_nSimIndex;
    }
    EXPECT_EQ(links.outputEntry(LinkAO, 40), outputs.ao[2].m_pLink);
}

TEST_F(NexloStartCheck, AFullTableEndsTheCheck)
{
    for (std::int32_t i = 1; i <= MAXLINKNUM; ++i)
        f.point(f.points.m_listAI, 100 + i, 1);
    for (std::int32_t i = 1; i <= MAXLINKNUM; ++i)
        f.relate('a', 100 + i, 'A', 1);
    EXPECT_FALSE(run().ok);
    EXPECT_EQ(log.texts(), (std::vector<std::string>{"iConnectAI>=MAXLINKNUM"}));
}

} // namespace
} // namespace dcs::simulator
