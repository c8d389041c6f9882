#include "diagram/blocks/common/analog_block.h"
#include "diagram/blocks/control/control_setpoint.h"
#include "diagram/blocks/io/io_ai.h"
#include "diagram/blocks/io/io_am.h"
#include "diagram/blocks/io/io_ao.h"
#include "diagram/blocks/io/io_di.h"
#include "diagram/blocks/io/io_dialog_rules.h"
#include "diagram/blocks/io/io_dm.h"
#include "diagram/blocks/io/io_do.h"
#include "diagram/blocks/io/io_input.h"
#include "diagram/blocks/io/io_output.h"
#include "diagram/blocks/io/io_page_di.h"
#include "diagram/blocks/io/io_page_do.h"
#include "diagram/blocks/io/io_page_referrers.h"
#include "diagram/blocks/io/io_return_ai.h"
#include "diagram/blocks/io/io_return_ao.h"
#include "diagram/blocks/io/io_tm.h"
#include "diagram/blocks/registry/block_classes.h"
#include "diagram/model/diagram_classes.h"
#include "diagram/testing/compile_fixture.h"
#include "diagram/testing/test_bytes.h"

namespace {
// The documents and archives below load block classes by name.
[[maybe_unused]] const bool kBlockClassesRegistered = (dcs::diagram::RegisterBlockClasses(), true);
} // namespace

namespace dcs::diagram {
namespace {

using test::Fixture;

Bytes RunRecord(CQvObj& b)
{
    CArchive ar;
    b.WriteRunRecord(ar);
    return ar.takeBuffer();
}

Bytes OwnStoredPart(CQvObj& b)
{
    // The stored record less its common part (that of a plain block of the same pins).
    CArchive full;
    b.Serialize(full);
    CArchive common;
    b.CQvObj::Serialize(common);
    const Bytes all = full.takeBuffer(), head = common.takeBuffer();
    return Bytes(all.begin() + static_cast<std::ptrdiff_t>(head.size()), all.end());
}

TEST(PointTerminals, RecordsAndFramesOfTheSevenTerminals)
{
    struct Row {
        const char* cls;
        int type, execClass, recordAfterType, frameLength;
    };
    const Row rows[] = {{"CIoAi", 20, 0, 200, 27}, {"CIoAo", 21, 1, 204, 31}, {"CIoDi", 22, 0, 196, 23},
                        {"CIoDo", 23, 1, 200, 27}, {"CIoAm", 24, 1, 204, 31}, {"CIoDm", 25, 1, 200, 27},
                        {"CIoTm", 26, 1, 204, 31}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.cls);
        auto obj = CreateObjectOfClass(r.cls, CRect{0, 0, 30, -30});
        ASSERT_NE(obj, nullptr);
        auto& t = dynamic_cast<CIoTerminal&>(*obj);
        EXPECT_EQ(t.m_typeCode, r.type);
        EXPECT_EQ(t.m_executionClass, r.execClass);
        EXPECT_EQ(t.m_point.number, 0);
        EXPECT_TRUE(t.m_point.tag.empty());
        t.m_point = {77, "TAG"};
        t.rectCount = 9;
        const Bytes rec = RunRecord(t);
        ASSERT_EQ(rec.size(), 4u + r.recordAfterType);
        EXPECT_EQ(loadLE<std::int32_t>(rec.data() + 16), r.execClass);
        const std::size_t numberAt = r.type == 20 ? rec.size() - 8 : rec.size() - 4;
        EXPECT_EQ(loadLE<std::int32_t>(rec.data() + numberAt), 77);
        const Bytes frame = BuildOnlineChangeFrame(t, 3);
        EXPECT_EQ(frame.size(), static_cast<std::size_t>(r.frameLength));
        EXPECT_EQ(loadLE<std::int32_t>(frame.data()), r.frameLength);
    }
    // Defaults of the inputs: 0.0 for the analog ones, 1 for the digital ones.
    EXPECT_EQ(CIoAo(CRect{0, 0, 30, -30}).m_aiValues, std::vector<double>{0.0});
    EXPECT_EQ(CIoDo(CRect{0, 0, 30, -30}).m_diValues, std::vector<int>{1});
    EXPECT_EQ(CIoDm(CRect{0, 0, 30, -30}).m_diValues, std::vector<int>{1});
}

TEST(PointTerminals, StoredAndRunTailsByteForByte)
{
    CIoAi ai(CRect{0, 0, 30, -30});
    ai.m_point = {17, "AI-17"};
    ai.m_subKind = 2;
    Fixture aiStored, aiRun, aiFrame;
    aiStored.i({17, 2}).s("AI-17");
    EXPECT_EQ(OwnStoredPart(ai), aiStored.b);
    const Bytes rec = RunRecord(ai);
    aiRun.i({17, 2});
    EXPECT_TRUE(std::equal(aiRun.b.begin(), aiRun.b.end(), rec.end() - 8));
    ai.rectCount = 5;
    aiFrame.i({27}).raw({'M', 'S', 'F'}).i({3, 20, 5, 17, 2});
    EXPECT_EQ(BuildOnlineChangeFrame(ai, 3), aiFrame.b);

    CIoAo ao(CRect{0, 0, 30, -30});
    ao.m_point = {41, "AO"};
    ao.m_aiValues[0] = 1.5;
    ao.rectCount = 6;
    Fixture aoStored, aoFrame;
    aoStored.i({41}).s("AO");
    EXPECT_EQ(OwnStoredPart(ao), aoStored.b);
    aoFrame.i({31}).raw({'M', 'S', 'F'}).i({3, 21, 6}).d(1.5).i({41});
    EXPECT_EQ(BuildOnlineChangeFrame(ao, 3), aoFrame.b);
}

TEST(PointTerminals, UploadReplacesNumberAndKindButNotTheTag)
{
    CIoAi source(CRect{0, 0, 30, -30});
    source.m_point = {12, "NEW"};
    source.m_subKind = 1;
    const Bytes rec = RunRecord(source);
    CIoAi target(CRect{0, 0, 30, -30});
    target.m_point = {3, "OLD"};
    CArchive in(rec, nullptr);
    target.ReadRunRecord(in);
    EXPECT_EQ(target.m_point.number, 12);
    EXPECT_EQ(target.m_subKind, 1);
    EXPECT_EQ(target.m_point.tag, "OLD");
    // A record of another kind changes nothing.
    CIoDi other(CRect{0, 0, 30, -30});
    other.m_point.number = 4;
    CArchive wrong(rec, nullptr);
    EXPECT_THROW(other.ReadRunRecord(wrong), ArchiveError);
    EXPECT_EQ(other.m_point.number, 4);
}

TEST(ReturnPoints, PartnerWordsFollowTheCommonParts)
{
    CIoReturnAI in(CRect{0, 0, 30, -30});
    EXPECT_EQ(in.m_executionClass, 0);
    in.m_partner = {3, 7, 57};
    Fixture tail;
    tail.i({3, 7, 57});
    EXPECT_EQ(OwnStoredPart(in), tail.b);
    const Bytes rec = RunRecord(in);
    ASSERT_EQ(rec.size(), 4u + 204u);
    EXPECT_TRUE(std::equal(tail.b.begin(), tail.b.end(), rec.end() - 12));
    in.rectCount = 8;
    EXPECT_EQ(BuildOnlineChangeFrame(in, 1).size(), 31u);
    CIoReturnAO out(CRect{0, 0, 30, -30});
    EXPECT_EQ(BuildOnlineChangeFrame(out, 1).size(), 27u);
    EXPECT_EQ(CIoOutput(CRect{0, 0, 30, -30}).m_executionClass, 3);
    EXPECT_EQ(CIoPageDo(CRect{0, 0, 30, -30}).m_executionClass, 3);
}

std::vector<PointChoice> Points()
{
    return {{3, "B-TAG", "b"}, {1, "C-TAG", "c"}, {2, "A-TAG", "a"}, {4, "A-TAG", "a2"}};
}

std::vector<int> Numbers(const std::vector<PointChoice>& v)
{
    std::vector<int> n;
    for (const auto& p : v)
        n.push_back(p.pointNumber);
    return n;
}

TEST(TerminalDialogs, OfferedPointsAndTheirOrder)
{
    CDovoDoc doc;
    DiagramBuilder b(doc);
    b.Place<CIoAo>(1, 100, -100).m_point.number = 3;     // another AO binds 3
    auto& ai = b.Place<CIoAi>(1, 100, -200);
    ai.m_point.number = 1, ai.m_subKind = 1;              // an RT binding: other kind
    b.Place<CControlSetpoint>(1, 300, -300, 60, 40).m_point.number = 2;
    b.Place<CIoTm>(1, 100, -300).m_point.number = 4;
    const auto pts = Points();
    // AO: sorted by text, 3 left out unless it is the dialog's own point.
    EXPECT_EQ(Numbers(TerminalDialogEntries(21, pts, doc.Objects(), 0)), (std::vector<int>{2, 4, 1}));
    EXPECT_EQ(Numbers(TerminalDialogEntries(21, pts, doc.Objects(), 3)), (std::vector<int>{2, 4, 3, 1}));
    // AI: by tag, equal tags in list order; the RT binding does not hide an AI point.
    EXPECT_EQ(Numbers(TerminalDialogEntries(20, pts, doc.Objects(), 0, 0)), (std::vector<int>{2, 4, 3, 1}));
    EXPECT_EQ(Numbers(TerminalDialogEntries(20, pts, doc.Objects(), 0, 1)), (std::vector<int>{2, 4, 3}));
    // AM: the set-point block's numeric point is hidden; TM keeps list order and hides only TM bindings.
    EXPECT_EQ(Numbers(TerminalDialogEntries(24, pts, doc.Objects(), 0)), (std::vector<int>{4, 3, 1}));
    EXPECT_EQ(Numbers(TerminalDialogEntries(26, pts, doc.Objects(), 0)), (std::vector<int>{3, 1, 2}));
}

// The analog input terminal's kind buttons: a switch to another kind unbinds the terminal and
// offers every point of the new kind, also those that other analog input terminals bind; the
// button of the current kind keeps the binding.
TEST(TerminalDialogs, AnalogInputKindSwitchOffersEveryPointOfTheKind)
{
    const std::vector<PointChoice> thermocouples = {{12, "TC-B", "b"}, {11, "TC-A", "a"}, {13, "TC-A", "a2"}};
    CDovoDoc doc;
    DiagramBuilder b(doc);
    auto& other = b.Place<CIoAi>(1, 100, -100);
    other.m_point.number = 11, other.m_subKind = 2; // another terminal binds thermocouple 11
    // At opening on kind 2 the bound point is left out; after a switch to kind 2 it is offered.
    EXPECT_EQ(Numbers(TerminalDialogEntries(20, thermocouples, doc.Objects(), 0, 2)), (std::vector<int>{13, 12}));
    const AnalogInputKindSwitch switched = SwitchAnalogInputKind(0, 2, 41, thermocouples);
    EXPECT_EQ(switched.point, 0);
    EXPECT_EQ(Numbers(switched.entries), (std::vector<int>{11, 13, 12}));
    const AnalogInputKindSwitch same = SwitchAnalogInputKind(2, 2, 12, thermocouples);
    EXPECT_EQ(same.point, 12);
    EXPECT_EQ(Numbers(same.entries), (std::vector<int>{11, 13, 12}));
    EXPECT_TRUE(SwitchAnalogInputKind(0, 1, 41, {}).entries.empty());
}

// The time terminal's dialog takes the last of several matching records, the others the first.
TEST(TerminalDialogs, TimeTerminalTakesTheLastMatch)
{
    EXPECT_EQ(TerminalPointMatch(26), PointMatch::Last);
    for (int type : {20, 21, 22, 23, 24, 25})
        EXPECT_EQ(TerminalPointMatch(type), PointMatch::First) << type;
}

TEST(TerminalDialogs, DuplicateAndUnboundRefusals)
{
    CDovoDoc doc;
    DiagramBuilder b(doc);
    auto& first = b.Place<CIoDo>(2, 100, -100);
    first.m_point.number = 61;
    auto& second = b.Place<CIoDo>(2, 100, -200);
    auto r = CheckTerminalDialog(23, doc.Objects(), &second, 0, 61);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->text, "第2页的第1号模块已经连接到该输入数字量输出点,请重新选择数字量输出点！");
    EXPECT_EQ(r->restore, RestoreField::PointAtOpening); // back to the binding held at opening
    r = CheckTerminalDialog(23, doc.Objects(), &second, 0, 0);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->text, "请将数字量输出模块连接到开关量输出点上！");
    EXPECT_EQ(r->caption, "错误");
    EXPECT_EQ(r->restore, RestoreField::None);
    b.Place<CIoTm>(2, 100, -300).m_point.number = 9;
    EXPECT_EQ(CheckTerminalDialog(26, doc.Objects(), nullptr, 0, 9)->restore, RestoreField::PointAtOpening);
    EXPECT_FALSE(CheckTerminalDialog(23, doc.Objects(), &second, 0, 62));
    EXPECT_FALSE(CheckTerminalDialog(23, doc.Objects(), &first, 61, 61)); // unchanged: not searched
    EXPECT_FALSE(CheckTerminalDialog(20, doc.Objects(), &second, 0, 0));  // AI and DI accept unbound
    EXPECT_EQ(CheckTerminalDialog(21, doc.Objects(), nullptr, 0, 0)->text, "请将该模拟量输出模块连接到模拟量输出点上！");
    EXPECT_EQ(CheckTerminalDialog(24, doc.Objects(), nullptr, 0, 0)->text, "请将该数值量模块连接到数值量点上！");
}

TEST(ConnectorDialogs, PartnerMustBeAnOutputOfTheKindAndStorable)
{
    CDovoDoc doc;
    DiagramBuilder b(doc);
    auto& out = b.Place<CIoOutput>(2, 100, -100);
    b.Place<CIoPageDo>(2, 200, -100);
    EXPECT_FALSE(CheckConnectorPartner(31, doc.Objects(), 2, out.m_blockNumber));
    EXPECT_EQ(CheckConnectorPartner(31, doc.Objects(), 2, 2)->text,
              "第2页第2号模块不是页与页之间切换用的模拟量输出端，请重新指定！");
    // A page connector's dialog puts the pair back it had; a return point's keeps the one entered.
    EXPECT_EQ(CheckConnectorPartner(31, doc.Objects(), 2, 2)->restore, RestoreField::PartnerPair);
    EXPECT_EQ(CheckConnectorPartner(33, doc.Objects(), 2, 5)->restore, RestoreField::PartnerPair);
    EXPECT_EQ(CheckConnectorPartner(102, doc.Objects(), 2, 2)->restore, RestoreField::None);
    EXPECT_EQ(CheckConnectorPartner(95, doc.Objects(), 2, 2)->restore, RestoreField::None);
    EXPECT_EQ(CheckConnectorPartner(33, doc.Objects(), 0, 0)->text,
              "第0页第0号模块不是页与页之间切换用的数字量输出端，请重新指定！");
    // 65536 would be stored as 0.
    auto& far = b.Place<CIoOutput>(65536, 100, -100);
    EXPECT_TRUE(CheckConnectorPartner(31, doc.Objects(), 65536, far.m_blockNumber));
    EXPECT_EQ(ReturnPartnerSequence(doc.Objects(), 2, out.m_blockNumber, 0), out.rectCount);
}

TEST(PageConnectors, OutputCountsTheInputsNamingIt)
{
    CDovoDoc doc;
    DiagramBuilder b(doc);
    auto& out = b.Place<CIoOutput>(2, 100, -100);
    b.Place<CIoInput>(1, 100, -100).SetPartner(2, out.m_blockNumber);
    b.Place<CIoPageDi>(1, 200, -100).SetPartner(2, out.m_blockNumber); // other kind
    b.Place<CIoInput>(3, 100, -100).SetPartner(2, out.m_blockNumber);
    b.Place<CIoInput>(3, 200, -100).SetPartner(2, 9);
    EXPECT_EQ(CollectPageReferrers(out, doc.Objects()), (std::vector<ConnectorRef>{{1, 1}, {3, 1}}));
    EXPECT_EQ(out.ReferrerCount(), 2);
    // The count travels in the first reference word of the stored record.
    CDovoDoc reread;
    const Bytes stored = doc.StoreBytes();
    CArchive in(stored, &CDovoDoc::Classes());
    reread.Serialize(in);
    EXPECT_EQ(reread.Objects()[0]->m_partnerRef[0], 2);
}

} // namespace
} // namespace dcs::diagram
