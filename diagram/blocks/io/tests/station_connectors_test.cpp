// Two stations' diagrams: station 1 holds a NETAO, station 2 a NETAI naming it.
#include "diagram/blocks/common/analog_block.h"
#include "diagram/blocks/io/io_dialog_rules.h"
#include "diagram/blocks/io/io_net_ai.h"
#include "diagram/blocks/io/io_net_ao.h"
#include "diagram/blocks/io/io_net_copies.h"
#include "diagram/blocks/io/io_net_di.h"
#include "diagram/blocks/io/io_net_do.h"
#include "diagram/blocks/registry/block_classes.h"
#include "diagram/testing/compile_fixture.h"
#include "diagram/testing/test_bytes.h"

namespace {
// The documents and archives below load block classes by name.
[[maybe_unused]] const bool kBlockClassesRegistered = (dcs::diagram::RegisterBlockClasses(), true);
} // namespace

namespace dcs::diagram {
namespace {

// Each test starts from station 1 saved on disk and station 2 only in memory. The raw pointers
// refer to blocks placed in the two documents, so they are usable only while the fixture's
// documents keep those blocks.
struct TwoStations : ::testing::Test {
    test::TempProject project;
    CDovoDoc station1, station2;
    CIoNetAo* netAo = nullptr;
    CIoNetAi* netAi = nullptr;

    void SetUp() override
    {
        station1.m_station = 1;
        DiagramBuilder b1(station1);
        // Placed first to take block number 1 on page 4; the wrong-kind check below relies on it.
        b1.Place<CIoNetDo>(4, 100, -50, 80, 20);
        netAo = &b1.Place<CIoNetAo>(4, 100, -100, 80, 20); // page 4, block 2
        // The dialog check looks for its partner in the project folder, so station 1 must be on
        // disk before any test body runs.
        station1.SaveFile(project.fbd("dovo_1.fbd"));
        station2.m_station = 2;
        DiagramBuilder b2(station2);
        netAi = &b2.Place<CIoNetAi>(1, 100, -100, 80, 20);
    }
    // A dialog for block 1 on page 1 of station 2, with its block number unchanged; only the
    // partner's address varies.
    NetInputDialog Dialog(int station, int page, int block)
    {
        NetInputDialog d;
        d.typeCode = 27, d.page = 1, d.oldBlock = d.block = 1, d.ownStation = 2;
        d.station = station, d.partnerPage = page, d.partnerBlock = block;
        return d;
    }
    // The dialog goes in by reference because a successful check writes the partner's key into it.
    // The callback reports no block number as taken, and the project root leads to the saved
    // stations.
    CheckResult Check(NetInputDialog& d)
    {
        return CheckNetInputDialog(d, [](int, int) { return false; }, project.root);
    }
};

// Goes through the refusals one by one: own station, station without a file, block of another
// kind, number too large, no external point, and bad block numbers.
TEST_F(TwoStations, DialogFindsThePartnerKeyOrRefuses)
{
    NetInputDialog ok = Dialog(1, 4, 2);
    EXPECT_FALSE(Check(ok));
    // The key found is the sequence number of the NETAO as read from station 1's file.
    EXPECT_EQ(ok.partnerKey, netAo->rectCount);

    NetInputDialog own = Dialog(2, 4, 2);
    EXPECT_EQ(Check(own)->text, "不能连接到本站上，请重新选择站号！");
    EXPECT_EQ(Check(own)->icon, MessageIcon::None); // a plain box
    EXPECT_EQ(Check(own)->caption, "");
    NetInputDialog missing = Dialog(7, 4, 2);
    EXPECT_EQ(Check(missing)->text, "不存在该站，请重新设置参数！");
    EXPECT_EQ(Check(missing)->icon, MessageIcon::Warning);
    NetInputDialog wrongKind = Dialog(1, 4, 1); // the NETDO there is no NETAO
    EXPECT_EQ(Check(wrongKind)->text, "不存在该站与站之间切换用的模拟量输出块，请重新设置参数！");
    NetInputDialog tooFar = Dialog(1, 4, 65538); // would be stored as block 2
    EXPECT_TRUE(Check(tooFar));
    // In mode 1 the partner is a point given by partnerKey. Station 50 has no file here and page
    // and block are 0, yet key 71 is accepted.
    NetInputDialog external = Dialog(50, 0, 0);
    external.mode = 1;
    EXPECT_EQ(Check(external)->text, "请选择数值量点！");
    external.partnerKey = 71;
    EXPECT_FALSE(Check(external));

    // The block-number checks also hold in the external-point mode.
    external.block = 0;
    EXPECT_EQ(Check(external)->text, "页号应该是大于0的整数，请重新输入！");
    external.block = 5;
    EXPECT_EQ(CheckNetInputDialog(external, [](int page, int number) { return page == 1 && number == 5; }, project.root)
                  ->text,
              "在第1页内已经存在5号块,请重新输入块号！");

    // Given in the order B, A; the entries must come back with A first.
    const std::vector<PointChoice> points = {{72, "B", "two"}, {71, "A", "one"}};
    const auto entries = ExternalPointEntries(points);
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(ExternalPointText(entries[0]), "A    one");
}

// The stored record ends with all four partner values, whereas the run record and the online frame
// carry only station and key.
TEST_F(TwoStations, RecordsOfTheInputConnector)
{
    netAi->m_sourceStation = 1, netAi->m_partnerPage = 4, netAi->m_partnerBlock = 2, netAi->m_partnerKey = 9;
    CArchive stored;
    netAi->Serialize(stored);
    test::Fixture tail;
    tail.i({1, 4, 2, 9});
    const Bytes s = stored.takeBuffer();
    // Four int32 values make the last 16 bytes; the common part before them is not compared.
    EXPECT_TRUE(std::equal(tail.b.begin(), tail.b.end(), s.end() - 16));
    CArchive run;
    netAi->WriteRunRecord(run);
    ASSERT_EQ(run.buffer().size(), 204u);
    test::Fixture runTail;
    runTail.i({1, 9});
    EXPECT_TRUE(std::equal(runTail.b.begin(), runTail.b.end(), run.buffer().end() - 8));
    test::Fixture frame;
    // The length counts itself: 4 bytes for it, 3 for the letters and 5 x 4 for the integers give
    // 27.
    frame.i({27}).raw({'M', 'S', 'F'}).i({2, 27, netAi->rectCount, 1, 9});
    EXPECT_EQ(BuildOnlineChangeFrame(*netAi, 2), frame.b);
    CArchive outRun;
    netAo->WriteRunRecord(outRun);
    EXPECT_EQ(outRun.buffer().size(), 204u);
    CIoNetDo netDo(CRect{0, 20, 80, 0});
    EXPECT_EQ(netDo.m_diValues, std::vector<int>{1});
    // Likewise 4 + 3 + 3 x 4 for the common part, plus 4 for the one digital input value, gives
    // 23.
    EXPECT_EQ(BuildOnlineChangeFrame(netDo, 2).size(), 23u);
}

// A referrer counts only if its key matches too, not just station, page and block number.
TEST_F(TwoStations, CopyListsCountTheReferrersOfAnOutputConnector)
{
    netAi->m_sourceStation = 1, netAi->m_partnerPage = 4, netAi->m_partnerBlock = 2;
    netAi->m_partnerKey = netAo->rectCount;
    DiagramBuilder b2(station2);
    auto& stale = b2.Place<CIoNetAi>(1, 100, -200, 80, 20); // right page and number, old key
    stale.m_sourceStation = 1, stale.m_partnerPage = 4, stale.m_partnerBlock = 2, stale.m_partnerKey = 99;
    station2.SaveFile(project.fbd("dovo_2.fbd"));
    // Station 3's file repeats both inputs but is not in the list passed to Build; reading it as
    // well would give four copies instead of two.
    std::filesystem::copy_file(project.fbd("dovo_2.fbd"), project.fbd("dovo_3.fbd")); // station 3 unknown

    NetInputCopies copies;
    const int stations[] = {1, 2};
    copies.Build(project.root, stations);
    ASSERT_EQ(copies.ai.size(), 2u);
    EXPECT_EQ(copies.ai[0]->m_ownStation, 2);
    // Both inputs name station 1 as their source, so the output is given that number before the
    // count.
    netAo->SetOwnStation(1);
    EXPECT_EQ(CountReferrers(*netAo, copies), 1);
    EXPECT_EQ(netAo->ReferrerCount(), 1); // kept in the first reference word

    // After a save of station 2 its copies are renewed from the document.
    stale.m_partnerKey = netAo->rectCount;
    // The new key exists only in memory, so a count of 2 shows that the document was used, not its
    // file. Keeping the old copies beside the new ones would give 3.
    copies.Renew(station2);
    EXPECT_EQ(CountReferrers(*netAo, copies), 2);
    EXPECT_EQ(DiagramFileStation("dovo_12.fbd"), 12);
    // Digits are taken up to the first other character; a name without a number, or with a
    // different case, gives 0.
    EXPECT_EQ(DiagramFileStation("dovo_7x.fbd"), 7);
    EXPECT_EQ(DiagramFileStation("dovo.fbd"), 0);
    EXPECT_EQ(DiagramFileStation("Dovo_1.fbd"), 0);
}

TEST_F(TwoStations, OwnStationComesFromTheDocument)
{
    CDovoDoc loaded;
    loaded.OpenFile(project.fbd("dovo_1.fbd"));
    for (const auto& obj : loaded.Objects())
        EXPECT_EQ(obj->OwnStation(), 1);
    // The clone takes the station of the document passed in, not that of station 2, where its
    // source lives.
    auto copy = netAi->Clone(&station1);
    EXPECT_EQ(copy->OwnStation(), 1);
}

} // namespace
} // namespace dcs::diagram
