// The debug-operation buttons against a fake controller process on loopback: the frames as the
// station's command port receives them (one connection each for the main and the partner copy of
// a press), main copy first, then the partner's (station 47:
// controller host 127.0.0.1, partner 127.0.0.51 on network A); nothing while the editor is not
// debugging; a controller that cannot be reached told for every frame.
#include "diagram/blocks/control/control_anms.h"
#include "diagram/blocks/control/control_d_setpoint.h"
#include "diagram/blocks/control/control_dgms.h"
#include "diagram/blocks/control/control_setpoint.h"
#include "diagram/online/controller_link.h"
#include "diagram/online/online_texts.h"
#include "diagram/online/tests/online_fixture.h"
#include "diagram/ui/blocks/control/anms_dlgs.h"
#include "diagram/ui/blocks/control/station_dlgs.h"
#include "dialog_fixture.h"
#include "platform/file/file.h"
#include "platform/process/process.h"

#include <map>

namespace dcs::diagram::test {
namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

constexpr int kStation = 47;

// Little-endian frame bytes: length, letters, then the words and doubles.
struct Frame {
    Bytes b;
    Frame(const char* letters)
    {
        b = {0, 0, 0, 0, static_cast<std::uint8_t>(letters[0]), static_cast<std::uint8_t>(letters[1]),
             static_cast<std::uint8_t>(letters[2])};
    }
    Frame& i(std::int32_t v)
    {
        for (int k = 0; k < 4; ++k)
            b.push_back(static_cast<std::uint8_t>(static_cast<std::uint32_t>(v) >> (8 * k)));
        return *this;
    }
    Frame& raw(std::initializer_list<std::uint8_t> bytes)
    {
        b.insert(b.end(), bytes);
        return *this;
    }
    Bytes done()
    {
        b[0] = static_cast<std::uint8_t>(b.size());
        return b;
    }
};

struct PanelFrames : DialogFixture {
    TempFolder home;
    fs::path frames;
    ChildProcess fake;
    OnlineChangeLog changes{home.root, [] { return std::int32_t{0}; }, log};
    std::unique_ptr<ControllerLink> link;
    bool online = true;

    void SetUp() override
    {
        frames = home.root / "frames";
        fs::create_directories(frames);
        fake = ChildProcess::start(FAKE_CONTROLLER, {frames.string(), std::to_string(6300 + kStation), "127.0.0.1",
                                                     "127.0.0.51"});
        ASSERT_TRUE(FakeControllerReady(frames)) << "the fake controller did not open its ports";
        doc.m_station = kStation;
        doc.m_netAAvailable = 1;
        SetStatus(doc, kStation, true, true, true, false);
        AddNode(points, kStation, "127.0.0.1");
        ControllerLinkSettings s;
        s.hostAddress = "127.0.0.1";
        s.connectTimeout = 2000ms;
        link = std::make_unique<ControllerLink>(doc, points.listNodeProp, changes, log, s, nullptr);
    }
    void TearDown() override
    {
        if (fake.running())
            fake.terminate(3000ms);
    }
    BlockDialogContext Online()
    {
        BlockDialogContext c = Context();
        c.link = link.get();
        c.online = online;
        return c;
    }
    // The frames received (waiting until `count` are there, at most `timeout`), by file name.
    std::map<std::string, Bytes> Frames(std::size_t count, std::chrono::milliseconds timeout = std::chrono::seconds(30))
    {
        return ReceivedFrames(frames, count, timeout);
    }
    static void Click(QWidget* w, int id)
    {
        auto* b = w->findChild<QPushButton*>(QString("button%1").arg(id));
        ASSERT_TRUE(b) << id;
        ASSERT_TRUE(b->isEnabled()) << id;
        QTest::mouseClick(b, Qt::LeftButton);
    }
};

TEST_F(PanelFrames, SetPointDecreaseSendsMinusTheAmountThenTheRelease)
{
    auto& b = Place<CControlAnms>(1, 3);
    const BlockDialogContext c = Online();
    CAnmsDebugDlg panel(b.m_typeCode, DebugKind::Anms, b.rectCount, c);
    panel.show();
    Type(&panel, 1071, "2.5");
    Click(&panel, 1416);
    // -2.5 = 0xC004000000000000.
    const Bytes msp = Frame("MSP").i(kStation).i(0).i(b.rectCount).raw({0, 0, 0, 0, 0, 0, 0x04, 0xC0}).raw(
                          {0, 0, 0, 0, 0, 0, 0, 0}).done();
    const Bytes hao = Frame("HAO").i(kStation).i(0).i(b.rectCount).done();
    ASSERT_EQ(msp.size(), 35u);
    ASSERT_EQ(hao.size(), 19u);
    // The change and its release on one connection to each controller, which takes them in the
    // order sent (on two, it may take the release first and keep the key held).
    Bytes both = msp;
    both.insert(both.end(), hao.begin(), hao.end());
    auto f = Frames(2);
    EXPECT_EQ(Frames(3, 500ms).size(), 2u);
    ASSERT_EQ(f.size(), 2u);
    EXPECT_EQ(f["127.0.0.1_1.frame"], both);
    EXPECT_EQ(f["127.0.0.51_1.frame"], both);
    EXPECT_TRUE(log.shown.empty());
}

TEST_F(PanelFrames, ManualOutputOneAndTheOperateAreaOfTheDigitalSetpointGenerator)
{
    auto& d = Place<CControlDgms>(1, 3);
    CControlDgmsDlg station(d, Online());
    station.show();
    Click(&station, 1399);
    auto f = Frames(2);
    ASSERT_EQ(f.size(), 2u);
    const Bytes mdo = Frame("MDO").i(kStation).i(3).i(d.rectCount).i(1).done();
    EXPECT_EQ(f["127.0.0.1_1.frame"], mdo);
    EXPECT_EQ(f["127.0.0.51_1.frame"], mdo);

    auto& g = Place<CControlDSetpoint>(1, 4);
    CControlDSetpointDlg gen(g, Online());
    gen.show();
    EXPECT_FALSE(Combo(&gen, 1271)->isEnabled()) << "the working mode is not changed while debugging";
    OperateArea* area = gen.Area();
    QTest::mousePress(area, Qt::LeftButton, {}, area->rect().center());
    f = Frames(4);
    ASSERT_EQ(f.size(), 4u);
    const Bytes mao = Frame("MAO").i(kStation).i(4).i(g.rectCount).raw({0, 0, 0, 0, 0, 0, 0, 0}).raw(
                          {0, 0, 0, 0, 0, 0, 0, 0}).done();
    EXPECT_EQ(f["127.0.0.1_2.frame"], mao);
    EXPECT_EQ(f["127.0.0.51_2.frame"], mao);
    // The release ends outside the area: it still ends the operation.
    QTest::mouseRelease(area, Qt::LeftButton, {}, QPoint(area->width() + 30, -20));
    f = Frames(6);
    ASSERT_EQ(f.size(), 6u);
    const Bytes hao = Frame("HAO").i(kStation).i(4).i(g.rectCount).done();
    EXPECT_EQ(f["127.0.0.1_3.frame"], hao);
    EXPECT_EQ(f["127.0.0.51_3.frame"], hao);
    // A release without a press in the area sends nothing.
    QTest::mouseRelease(area, Qt::LeftButton, {}, area->rect().center());
    EXPECT_EQ(Frames(7, 500ms).size(), 6u);
    EXPECT_TRUE(log.shown.empty());
}

TEST_F(PanelFrames, ControllersThatCannotBeReachedAreToldForEveryFrame)
{
    fake.terminate(3000ms);
    auto& b = Place<CControlAnms>(1, 3);
    CAnmsDebugDlg panel(b.m_typeCode, DebugKind::Anms, b.rectCount, Online());
    panel.show();
    Click(&panel, 1417); // 手动增: MAO, then HAO
    EXPECT_EQ(log.texts(), (std::vector<std::string>{kMsgMainUnreachable, kMsgPartnerUnreachable, kMsgMainUnreachable,
                                                     kMsgPartnerUnreachable}));
    Type(&panel, 1075, "abc");
    Click(&panel, 1420); // Y直接输出 with a text that is not a number: refused, nothing sent
    EXPECT_EQ(log.texts().back(), kMsgEnterNumber);
    EXPECT_EQ(log.texts().size(), 5u);
}

// An amount that is not a finite number ("nan", "inf", one beyond the range of a double) is refused
// with the standard message by every amount of the panels, and nothing reaches the controller.
TEST_F(PanelFrames, AmountsThatAreNotFiniteNumbersAreRefusedAndNothingIsSent)
{
    auto& a = Place<CControlAnms>(1, 3);
    CAnmsDebugDlg panel(a.m_typeCode, DebugKind::Anms, a.rectCount, Online());
    panel.show();
    auto& s = Place<CControlSetpoint>(1, 4);
    CControlSetpointDlg generator(s, Online());
    generator.show();
    struct Amount {
        QWidget* panel;
        int edit;
        int button;
    };
    const Amount amounts[] = {{&panel, 1070, 1415}, {&panel, 1071, 1416}, {&panel, 1072, 1419},
                              {&panel, 1073, 1417}, {&panel, 1074, 1418}, {&panel, 1075, 1420},
                              {&generator, 1080, 1327}, {&generator, 1084, 1328}, {&generator, 1083, 1329}};
    for (const Amount& amount : amounts)
        for (const char* typed : {"nan", "inf", "-inf", "1e999", "NaN"}) {
            SCOPED_TRACE(std::to_string(amount.edit) + " " + typed);
            const std::size_t before = log.shown.size();
            Type(amount.panel, amount.edit, QString::fromLatin1(typed));
            Click(amount.panel, amount.button);
            ASSERT_EQ(log.shown.size(), before + 1);
            EXPECT_EQ(log.shown.back().text, kMsgEnterNumber);
        }
    std::this_thread::sleep_for(300ms);
    EXPECT_TRUE(Frames(1).empty());
}

TEST_F(PanelFrames, NothingIsSentWhileNotDebugging)
{
    online = false;
    auto& b = Place<CControlAnms>(1, 3);
    CAnmsDebugDlg panel(b.m_typeCode, DebugKind::Anms, b.rectCount, Online());
    panel.show();
    for (int id : {1413, 1414, 1415, 1416, 1417, 1418, 1419, 1420})
        Click(&panel, id);
    auto& d = Place<CControlDgms>(1, 4);
    CControlDgmsDlg station(d, Online());
    station.show();
    for (int id : {1396, 1326, 1398, 1399})
        Click(&station, id);
    auto& g = Place<CControlDSetpoint>(1, 5);
    CControlDSetpointDlg gen(g, Online());
    gen.show();
    EXPECT_TRUE(Combo(&gen, 1271)->isEnabled());
    QTest::mousePress(gen.Area(), Qt::LeftButton, {}, gen.Area()->rect().center());
    QTest::mouseRelease(gen.Area(), Qt::LeftButton, {}, gen.Area()->rect().center());
    EXPECT_TRUE(Frames(1, 500ms).empty());
    EXPECT_TRUE(log.shown.empty()) << "nothing is told either";
}

} // namespace
} // namespace dcs::diagram::test
