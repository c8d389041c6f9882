// The terminals' and connectors' dialogs through their real widgets, on a point database with
// stations 1, 2 and 50: the point list each terminal dialog offers (the station's points in the
// dialog's order, without those other terminals or control blocks bind), binding by a click and
// unbinding by a double click, a digital output terminal refusing a point another one binds and
// going back to its binding, the output terminals refusing no point; the station input connectors
// refusing their own station and a station without diagram, their external points of station 50,
// and the block-number checks in that mode; the page connectors refusing a partner of the wrong
// kind with the pair put back; the jump to one of several input connectors.
#include "diagram/blocks/analog/control_pid.h"
#include "diagram/blocks/io/io_ai.h"
#include "diagram/blocks/io/io_am.h"
#include "diagram/blocks/io/io_ao.h"
#include "diagram/blocks/io/io_di.h"
#include "diagram/blocks/io/io_dm.h"
#include "diagram/blocks/io/io_do.h"
#include "diagram/blocks/io/io_input.h"
#include "diagram/blocks/io/io_net_ai.h"
#include "diagram/blocks/io/io_net_di.h"
#include "diagram/blocks/io/io_output.h"
#include "diagram/blocks/io/io_page_do.h"
#include "diagram/blocks/io/io_return_ai.h"
#include "diagram/blocks/io/io_return_ao.h"
#include "diagram/blocks/io/io_tm.h"
#include "diagram/model/diagram_editor.h"
#include "diagram/ui/blocks/io/net_dialogs.h"
#include "diagram/ui/blocks/io/terminal_dialogs.h"
#include "diagram/ui/jump_dialogs.h"
#include "diagram/ui/tests/modal_script.h"
#include "dialog_fixture.h"

namespace dcs::diagram::test {
namespace {

// Fills the point tables that the tests in this file draw on. A number is unique within one table,
// not across them: number 1 is PT102 among the CDataAI points and TE301 among the CDataRT points.
// In several tables the tags run against the numbers, such as AA102 at 41 and AA101 at 42, so an
// order by tag can be told from the order of insertion.
struct IoDialogs : DialogFixture {
    IoDialogs()
    {
        AddPoint<CDataAI>(points.listDataAI, 1, 1, "PT102", "压力");
        AddPoint<CDataAI>(points.listDataAI, 2, 2, "PT201", "二站压力");
        AddPoint<CDataAI>(points.listDataAI, 3, 1, "FT101", "流量");
        AddPoint<CDataAI>(points.listDataAI, 4, 50, "EX501", "外部");
        AddPoint<CDataRT>(points.listDataRT, 1, 1, "TE301", "热电阻");
        AddPoint<CDataTC>(points.listDataTC, 1, 2, "TC201", "二站热电偶");
        AddPoint<CDataAO>(points.listDataAO, 41, 1, "AA102", "阀门二");
        AddPoint<CDataAO>(points.listDataAO, 42, 1, "AA101", "阀门一");
        AddPoint<CDataAO>(points.listDataAO, 43, 2, "AA201", "二站阀门");
        AddPoint<CDataDI>(points.listDataDI, 51, 1, "XB02", "停止");
        AddPoint<CDataDI>(points.listDataDI, 52, 1, "XB01", "运行");
        AddPoint<CDataDO>(points.listDataDO, 61, 1, "XA02", "停泵");
        AddPoint<CDataDO>(points.listDataDO, 62, 1, "XA01", "启泵");
        AddPoint<CDataDO>(points.listDataDO, 63, 2, "XA03", "二站");
        AddPoint<CDataAM>(points.listDataAM, 71, 1, "AM2", "数值二");
        AddPoint<CDataAM>(points.listDataAM, 72, 1, "AM1", "数值一");
        AddPoint<CDataAM>(points.listDataAM, 73, 50, "EXT_AM", "外部数值");
        AddPoint<CDataAM>(points.listDataAM, 74, 50, "EXT_AA", "外部数值二");
        AddPoint<CDataDM>(points.listDataDM, 81, 1, "DM1", "逻辑一");
        AddPoint<CDataDM>(points.listDataDM, 82, 50, "EXT_DM", "外部逻辑");
        AddPoint<CDataTM>(points.listDataTM, 91, 1, "TM2", "时间二");
        AddPoint<CDataTM>(points.listDataTM, 92, 1, "TM1", "时间一");
    }
};

TEST_F(IoDialogs, TerminalDialogsOfferTheStationsFreePoints)
{
    // Station 1 has the analog inputs 1 and 3; with 3 taken, PT102 alone is left for the CIoAi
    // case.
    Place<CIoAi>(2, 1).m_point = {3, "FT101"};            // bound by another analog input terminal
    // Number 71 is AM2, so the CIoAm case is left with 72, AM1.
    Place<CControlPid>(2, 2).m_pvPoint = 71;               // a control block's numeric point
    struct Case {
        const char* className;
        int list;
        QStringList expected;
    };
    // The two-entry rows before CIoTm are in tag order: XB01 has number 52 and still precedes XB02
    // with 51. CIoTm keeps the table's order, 91 before 92.
    const Case cases[] = {
        {"CIoAi", 1185, {Entry("PT102", "压力")}},
        {"CIoAo", 1187, {Entry("AA101", "阀门一"), Entry("AA102", "阀门二")}},
        {"CIoDi", 1189, {Entry("XB01", "运行"), Entry("XB02", "停止")}},
        {"CIoDo", 1191, {Entry("XA01", "启泵"), Entry("XA02", "停泵")}},
        {"CIoAm", 1275, {Entry("AM1", "数值一")}},
        {"CIoDm", 1277, {Entry("DM1", "逻辑一")}},
        {"CIoTm", 1279, {Entry("TM2", "时间二"), Entry("TM1", "时间一")}}, // list order
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.className);
        CQvRect& block = PlaceClass(c.className, 1, 1, CRect{100, -100, 130, -130});
        auto dlg = Open(block);
        EXPECT_EQ(Entries(List(dlg.get(), c.list)), c.expected);
        // Frees number 1 on page 1 for the next case. The reference dangles from here on, so
        // nothing later in the pass may use it.
        std::erase_if(doc.Objects(), [&](const auto& o) { return o.get() == &block; });
    }
}

TEST_F(IoDialogs, PointListsOfferEveryPointOfALargeStation)
{
    // 1,200 more analog inputs on station 1: the last of them can still be chosen.
    for (int i = 0; i < 1200; ++i)
        AddPoint<CDataAI>(points.listDataAI, 1000 + i, 1, ("LP" + std::to_string(1000 + i)).c_str(), "大站");
    auto& ai = Place<CIoAi>(1, 1, CRect{100, -100, 130, -130});
    auto dlg = Open(ai);
    auto* list = List(dlg.get(), 1185);
    // The 1200 added points plus PT102 and FT101, which station 1 had already; no block binds
    // FT101 in this test.
    EXPECT_EQ(list->count(), 1202);
    ClickEntry(list, Entry("LP2199", "大站"));
    EXPECT_EQ(static_cast<CTerminalDlg&>(*dlg).m_pointNumber, 2199);
}

TEST_F(IoDialogs, AnalogInputTerminalBindsUnbindsAndSwitchesKind)
{
    auto& ai = Place<CIoAi>(1, 1, CRect{100, -100, 130, -130});
    // The number identifies the point. The tag stored with it is stale here, and the dialog must
    // replace it with the table's PT102.
    ai.m_point = {1, "OLD"};
    auto dlg = Open(ai);
    auto* list = List(dlg.get(), 1185);
    // Point 1 is offered although it is bound, because the binding is this terminal's own.
    EXPECT_EQ(Entries(list), (QStringList{Entry("FT101", "流量"), Entry("PT102", "压力")}));
    EXPECT_EQ(Selected(list), Entry("PT102", "压力"));
    auto& t = static_cast<CTerminalDlg&>(*dlg);
    EXPECT_EQ(t.m_pointName, "PT102") << "the tag refreshed from the database";
    ClickEntry(list, Entry("FT101", "流量"));
    EXPECT_EQ(t.m_pointNumber, 3);
    ClickEntry(list, Entry("FT101", "流量"), true);
    EXPECT_EQ(t.m_pointNumber, 0) << "a double click unbinds";
    EXPECT_TRUE(Selected(list).isEmpty());
    ClickEntry(list, Entry("PT102", "压力"));
    // Changing the kind must drop the number, since the same number means another point in another
    // table: 1 is PT102 before the switch and TE301 after it.
    QTest::mouseClick(Radio(dlg.get(), 1224), Qt::LeftButton); // 热电阻
    EXPECT_EQ(t.m_pointNumber, 0);
    EXPECT_EQ(Entries(list), QStringList{Entry("TE301", "热电阻")});
    QTest::mouseClick(Radio(dlg.get(), 1225), Qt::LeftButton); // 热电偶: none at station 1
    EXPECT_EQ(list->count(), 0);
    QTest::mouseClick(Radio(dlg.get(), 1224), Qt::LeftButton);
    ClickEntry(list, Entry("TE301", "热电阻"));
    ASSERT_TRUE(PressOk(*dlg)) << "an input terminal may stay unbound, and takes any point";
    dlg->Apply(ai);
    // The number is 1 again, as at the start; the tag and m_subKind show that it now refers to
    // another table.
    EXPECT_EQ(ai.m_point.number, 1);
    EXPECT_EQ(ai.m_point.tag, "TE301");
    EXPECT_EQ(ai.m_subKind, 1);
}

TEST_F(IoDialogs, DigitalOutputTerminalRefusesAPointAnotherBindsAndGoesBack)
{
    auto& other = Place<CIoDo>(2, 7, CRect{100, -100, 130, -130});
    auto& dout = Place<CIoDo>(1, 1, CRect{100, -100, 130, -130});
    dout.m_point = {61, "XA02"};
    dout.m_inputLines[0] = 3;
    auto dlg = Open(dout);
    EXPECT_FALSE(Combo(dlg.get(), 1251)->isEnabled()) << "a line ends on the input";
    auto* list = List(dlg.get(), 1191);
    // The other terminal takes XA01 while this dialog is open, after its list was filled.
    other.m_point = {62, "XA01"};
    // The list was filled while 62 was free and still offers XA01, so the clash has to be found
    // when OK is pressed. The message names page 2 and number 7, where the other terminal stands.
    ClickEntry(list, Entry("XA01", "启泵"));
    EXPECT_FALSE(PressOk(*dlg));
    EXPECT_EQ(LastMessage(), "第2页的第7号模块已经连接到该输入数字量输出点,请重新选择数字量输出点！");
    EXPECT_EQ(log.shown.back().caption, "") << "the application's caption";
    auto& t = static_cast<CTerminalDlg&>(*dlg);
    // Going back to 61 instead of 0 keeps the terminal bound after a refused change; the name and
    // the selected entry must follow the number.
    EXPECT_EQ(t.m_pointNumber, 61) << "the binding reverts to the one the dialog opened with";
    EXPECT_EQ(t.m_pointName, "XA02");
    EXPECT_EQ(Selected(list), Entry("XA02", "停泵"));
    // Leaves the number at 0, which this terminal refuses on OK, unlike the analog input terminal.
    ClickEntry(list, Entry("XA02", "停泵"), true);
    EXPECT_FALSE(PressOk(*dlg));
    EXPECT_EQ(LastMessage(), "请将数字量输出模块连接到开关量输出点上！");
    EXPECT_EQ(log.shown.back().caption, "错误");
}

// The initial value is chosen before the refused OK and not chosen again, so it must survive the
// refusal and reach m_diValues[0] with the second OK.
TEST_F(IoDialogs, ValueTerminalTakesItsPointAndInitialValue)
{
    auto& dm = Place<CIoDm>(1, 1, CRect{100, -100, 130, -130});
    auto dlg = Open(dm);
    Choose(dlg.get(), 1251, 0);
    EXPECT_FALSE(PressOk(*dlg));
    EXPECT_EQ(LastMessage(), "请将该逻辑量模块连接到逻辑量点上！");
    ClickEntry(List(dlg.get(), 1277), Entry("DM1", "逻辑一"));
    ASSERT_TRUE(PressOk(*dlg));
    dlg->Apply(dm);
    EXPECT_EQ(dm.m_point.number, 81);
    EXPECT_EQ(dm.m_point.tag, "DM1");
    EXPECT_EQ(dm.m_diValues[0], 0);
}

// Adds a project directory on disk for connectors that refer to other stations. No diagram is
// written into it, which is why station 2 counts as missing. The process id in its name keeps test
// processes that run at the same time apart.
struct StationConnector : IoDialogs {
    StationConnector()
    {
        folder = std::filesystem::temp_directory_path() / ("dcs_netdlg_" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder / "Project" / "Fbd");
    }
    ~StationConnector() override { std::filesystem::remove_all(folder); }
};

TEST_F(StationConnector, RefusesItsOwnStationAndAStationWithoutDiagram)
{
    auto& ai = Place<CIoNetAi>(1, 1, CRect{100, -100, 180, -120});
    auto dlg = Open(ai);
    EXPECT_FALSE(List(dlg.get(), 1275)->isEnabled());
    // No diagram is written for station 1 either, yet the own-station message is expected, so that
    // check has to come first.
    Type(dlg.get(), 1023, "1");
    Type(dlg.get(), 1072, "2");
    Type(dlg.get(), 1071, "3");
    EXPECT_FALSE(PressOk(*dlg));
    EXPECT_EQ(LastMessage(), "不能连接到本站上，请重新选择站号！");
    // The other two edits keep their values from the refused attempt; a new station alone moves
    // the refusal on to the missing diagram.
    Type(dlg.get(), 1023, "2");
    EXPECT_FALSE(PressOk(*dlg));
    EXPECT_EQ(LastMessage(), "不存在该站，请重新设置参数！");
}

TEST_F(StationConnector, ExternalPointsOfStation50AndTheBlockNumberChecksInThatMode)
{
    Place<CIoNetDi>(1, 2, CRect{100, -100, 180, -120});
    auto& ai = Place<CIoNetAi>(1, 1, CRect{100, -100, 180, -120});
    auto dlg = Open(ai);
    QTest::mouseClick(Radio(dlg.get(), 1419), Qt::LeftButton);
    EXPECT_EQ(Edit(dlg.get(), 1023)->text(), "50");
    EXPECT_FALSE(Edit(dlg.get(), 1023)->isEnabled());
    auto* list = List(dlg.get(), 1275);
    EXPECT_TRUE(list->isEnabled());
    // Ordered by tag: EXT_AA has number 74 and precedes EXT_AM with 73. EXT_DM is on station 50
    // too, but it lies in the CDataDM table, which this connector does not offer.
    EXPECT_EQ(Entries(list), (QStringList{QString::fromUtf8("EXT_AA    外部数值二"), QString::fromUtf8("EXT_AM    外部数值")}));
    EXPECT_FALSE(PressOk(*dlg));
    EXPECT_EQ(LastMessage(), "请选择数值量点！");
    ClickEntry(list, QString::fromUtf8("EXT_AM    外部数值"));
    // The block-number checks hold in this mode too.
    Type(dlg.get(), 1198, "0");
    EXPECT_FALSE(PressOk(*dlg));
    EXPECT_EQ(LastMessage(), "页号应该是大于0的整数，请重新输入！");
    Type(dlg.get(), 1198, "2");
    EXPECT_FALSE(PressOk(*dlg));
    EXPECT_EQ(LastMessage(), "在第1页内已经存在2号块,请重新输入块号！");
    // This is the number the connector already has; the duplicate check must not count the block
    // against itself.
    Type(dlg.get(), 1198, "1");
    ASSERT_TRUE(PressOk(*dlg));
    dlg->Apply(ai);
    EXPECT_EQ(ai.m_sourceStation, 50);
    // In this mode the key holds the number of the chosen point, 73 for EXT_AM, and the page is 0
    // because the partner is not a block on a page.
    EXPECT_EQ(ai.m_partnerKey, 73);
    EXPECT_EQ(ai.m_partnerPage, 0);

    // Back to another station: the list empties and the partner is cleared.
    auto again = Open(ai);
    // The block now holds 50 and 73; leaving the mode must drop the key, as a point of station 50
    // is no partner in another station.
    QTest::mouseClick(Radio(again.get(), 1418), Qt::LeftButton);
    EXPECT_EQ(List(again.get(), 1275)->count(), 0);
    EXPECT_EQ(Edit(again.get(), 1023)->text(), "0");
    EXPECT_EQ(static_cast<CNetInputDlg&>(*again).m_partnerKey, 0);
}

// Both possible partners have number 5 and differ by page and class, so the first refusal rests on
// the kind of block found, not on a missing one.
TEST_F(IoDialogs, PageConnectorRefusesAPartnerOfTheWrongKindAndPutsThePairBack)
{
    Place<CIoPageDo>(2, 5, CRect{100, -100, 130, -130});
    Place<CIoOutput>(3, 5, CRect{100, -100, 130, -130});
    auto& in = Place<CIoInput>(1, 1, CRect{100, -100, 130, -130});
    auto dlg = Open(in);
    Type(dlg.get(), 1192, "2");
    Type(dlg.get(), 1193, "5");
    EXPECT_FALSE(PressOk(*dlg));
    EXPECT_EQ(LastMessage(), "第2页第5号模块不是页与页之间切换用的模拟量输出端，请重新指定！");
    // Page and number are put back together, so both have to be typed again for the second
    // attempt.
    EXPECT_EQ(Edit(dlg.get(), 1192)->text(), "0") << "the pair before OK comes back";
    Type(dlg.get(), 1192, "3");
    Type(dlg.get(), 1193, "5");
    ASSERT_TRUE(PressOk(*dlg));
    dlg->Apply(in);
    EXPECT_EQ(in.PartnerPage(), 3);
    EXPECT_EQ(in.PartnerBlock(), 5);
    EXPECT_FALSE(BlockDialogs().Find(in)->sendsOnline) << "page connectors send nothing online";
}

TEST_F(IoDialogs, ReturnPointInputEndTakesThePartnersSequenceNumber)
{
    auto& out = Place<CIoReturnAO>(2, 4, CRect{100, -100, 130, -130});
    auto& in = Place<CIoReturnAI>(1, 1, CRect{100, -100, 130, -130});
    auto dlg = Open(in);
    Type(dlg.get(), 1072, "2");
    Type(dlg.get(), 1071, "5");
    // Page 2 has no block 5, so a pair that leads to no block gets this message as well.
    EXPECT_FALSE(PressOk(*dlg));
    EXPECT_EQ(LastMessage(), "第2页第5号模块不是模拟量返回点输出端，请重新指定！");
    EXPECT_EQ(Edit(dlg.get(), 1071)->text(), "5") << "the pair stays as entered";
    Type(dlg.get(), 1071, "4");
    ASSERT_TRUE(PressOk(*dlg));
    dlg->Apply(in);
    // The typed pair serves to find the partner; the link itself takes the partner's rectCount,
    // not its block number 4.
    EXPECT_EQ(in.m_partner.sequence, out.rectCount);
}

// The view's core with the real choose-target dialog.
struct JumpingEditor : DiagramEditor {
    using DiagramEditor::DiagramEditor;
    // Runs the modal dialog inside the editor's jump. Closing it in any way but acceptance yields
    // nullopt, and m_chosen is read while the dialog still exists on the stack.
    std::optional<PageBlock> ChooseJumpTarget(const std::vector<PageBlock>& candidates) override
    {
        CJumpToBlockDlg dlg(candidates);
        if (dlg.exec() != QDialog::Accepted)
            return std::nullopt;
        return dlg.m_chosen;
    }
};

// Two input connectors name page 1, block 1 as their partner, so the jump from that output has no
// single target and must ask.
TEST_F(IoDialogs, JumpLinesChooseTheInputConnector)
{
    auto& out = Place<CIoOutput>(1, 1, CRect{100, -100, 130, -130});
    auto& first = Place<CIoInput>(4, 2, CRect{100, -100, 130, -130});
    auto& second = Place<CIoInput>(9, 11, CRect{100, -100, 130, -130});
    first.SetPartner(1, 1);
    second.SetPartner(1, 1);
    JumpingEditor editor(doc, log);
    QStringList lines;
    dovotest::ModalScript script;
    // Registered before the jump because exec blocks: this step runs inside it and has to close
    // the dialog, or OnJumpToReference does not return. The entries are copied out since the list
    // is gone when they are compared.
    script.then([&](QWidget* w) {
        auto* list = w->findChild<QListWidget*>("list1195");
        lines = Entries(list);
        list->setCurrentRow(0);
        static_cast<QDialog*>(w)->accept();
    });
    editor.Select(&out);
    editor.OnJumpToReference();
    EXPECT_EQ(lines, (QStringList{"Page  4            Block  2", "Page  9            Block  11"}));
    EXPECT_EQ(editor.m_currentPage, 4);
    EXPECT_EQ(editor.m_selection, std::vector<CQvObj*>{&first});
}

} // namespace
} // namespace dcs::diagram::test
