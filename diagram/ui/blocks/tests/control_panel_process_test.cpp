// The debug-operation buttons against a fake controller process on loopback: the frames as the
// station's command port receives them (one connection each for the main and the partner copy of
// a press), main copy first, then the partner's (station 47:
// controller host 127.0.0.1, partner 127.0.0.51 on network A); nothing while the editor is not
// debugging; a controller that cannot be reached told for every frame. The digital set-point
// generator's operate area against stand-ins that serve their connections side by side, as the
// controller does: its press and its release taken in that order, and a press whose box took its
// button-up ended with that box. Debugging that ends while a block's dialog and its panel are open
// leaves both sending nothing.
#include "diagram/blocks/control/control_anms.h"
#include "diagram/blocks/control/control_d_setpoint.h"
#include "diagram/blocks/control/control_dgms.h"
#include "diagram/blocks/control/control_setpoint.h"
#include "diagram/online/controller_link.h"
#include "diagram/online/online_texts.h"
#include "diagram/online/message_format.h"
#include "diagram/online/tests/online_fixture.h"
#include "diagram/testing/side_by_side_peer.h"
#include "diagram/ui/blocks/block_properties.h"
#include "diagram/ui/blocks/control/anms_dlgs.h"
#include "diagram/ui/blocks/control/station_dlgs.h"
#include "diagram/ui/tests/modal_script.h"
#include "dialog_fixture.h"
#include "platform/file/file.h"
#include "platform/log/box/message_box_log.h"
#include "platform/process/process.h"

#include <QMessageBox>
#include <QWindow>

#include <map>

namespace dcs::diagram::test {
namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

constexpr int kStation = 47;
// The editor's debugging flag while it debugs.
constexpr int kDebugging = 1;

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
    Frame& raw(const Bytes& bytes)
    {
        b.insert(b.end(), bytes.begin(), bytes.end());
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

    void SetUp() override
    {
        debugging = 1; // the editor debugs this station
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
    // The release ends outside the area: it still ends the operation, on the press's connection.
    QTest::mouseRelease(area, Qt::LeftButton, {}, QPoint(area->width() + 30, -20));
    f = Frames(4);
    ASSERT_EQ(f.size(), 4u);
    Bytes operation = Frame("MAO").i(kStation).i(4).i(g.rectCount).raw(Bytes(16, 0)).done();
    const Bytes hao = Frame("HAO").i(kStation).i(4).i(g.rectCount).done();
    operation.insert(operation.end(), hao.begin(), hao.end());
    EXPECT_EQ(f["127.0.0.1_2.frame"], operation);
    EXPECT_EQ(f["127.0.0.51_2.frame"], operation);
    // A release without a press in the area sends nothing.
    QTest::mouseRelease(area, Qt::LeftButton, {}, area->rect().center());
    EXPECT_EQ(Frames(5, 500ms).size(), 4u);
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
    debugging = 0;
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

// Debugging ends (the station found off line three ticks running) while a manual station's dialog
// and its debug panel are open: the panel's buttons send nothing, and "确定" keeps the change in the
// block as off line: no frame, no log line, no message.
TEST_F(PanelFrames, DebuggingEndedWhileTheDialogAndItsPanelAreOpenSendsNothing)
{
    fs::create_directories(home.root / "HisData" / "Dovo");
    auto& b = Place<CControlAnms>(1, 3);
    dovotest::ModalScript script;
    script.then([&](QWidget* w) {
        dovotest::ModalScript panelScript;
        panelScript.then([&](QWidget* panel) {
            debugging = 0;
            for (int id : {1413, 1414, 1415, 1417, 1419, 1420})
                Click(panel, id);
            static_cast<QDialog*>(panel)->accept();
        });
        QTest::mouseClick(w->findChild<QPushButton*>("button1410"), Qt::LeftButton);
        EXPECT_TRUE(panelScript.done()) << "the panel opened";
        Type(w, 1015, "2.5");
        EXPECT_TRUE(PressOk(*static_cast<CBlockDlg*>(w)));
    });
    const BlockEditOutcome out = EditBlockProperties(b, BlockEditServices{Online(), link.get(), nullptr}, nullptr);
    EXPECT_TRUE(script.done());
    EXPECT_EQ(out.result, BlockEditOutcome::Result::Applied);
    EXPECT_FALSE(out.change.frameSent);
    EXPECT_EQ(b.m_params.outputGain, 2.5) << "the block keeps the change";
    EXPECT_TRUE(Frames(1, 1000ms).empty());
    EXPECT_TRUE(fs::is_empty(home.root / "HisData" / "Dovo")) << "no log line";
    EXPECT_TRUE(log.shown.empty()) << "nothing is told";
}

// The operate area of a digital set-point generator of station 47 (controller host 127.0.0.1,
// partner 127.0.0.51 on network A) against command port stand-ins that serve their connections
// side by side and hold back the reading of their first, as a busy controller may.
struct OperateAreaOnPeers : DialogFixture {
    TempFolder home;
    OnlineChangeLog changes{home.root, [] { return std::int32_t{0}; }, log};
    std::unique_ptr<ControllerLink> link;
    CControlDSetpoint* generator = nullptr;

    void SetUp() override
    {
        doc.m_station = kStation;
        doc.m_netAAvailable = 1;
        SetStatus(doc, kStation, true, true, true, false);
        AddNode(points, kStation, "127.0.0.1");
        generator = &Place<CControlDSetpoint>(1, 4);
    }
    // The link, telling through `messages`.
    void Link(Log& messages)
    {
        ControllerLinkSettings s;
        s.hostAddress = "127.0.0.1";
        s.connectTimeout = 2000ms;
        link = std::make_unique<ControllerLink>(doc, points.listNodeProp, changes, messages, s, nullptr);
    }
    BlockDialogContext Online()
    {
        BlockDialogContext c = Context();
        c.link = link.get();
        c.debugRunning = &kDebugging;
        return c;
    }
    Bytes Mao() const { return Frame("MAO").i(kStation).i(4).i(generator->rectCount).raw(Bytes(16, 0)).done(); }
    Bytes Hao() const { return Frame("HAO").i(kStation).i(4).i(generator->rectCount).done(); }
    // The left button pressed and let go in the middle of the operate area, through the window.
    static void PressAt(CControlDSetpointDlg& dialog)
    {
        QTest::mousePress(dialog.windowHandle(), Qt::LeftButton, {},
                          dialog.Area()->mapTo(&dialog, dialog.Area()->rect().center()));
    }
    static void LetGoAt(CControlDSetpointDlg& dialog)
    {
        QTest::mouseRelease(dialog.windowHandle(), Qt::LeftButton, {},
                            dialog.Area()->mapTo(&dialog, dialog.Area()->rect().center()));
    }
    // Whether nothing reached `peer` before a marker sent to it now.
    static bool NothingBeforeAMarker(SideBySidePeer& peer, const std::string& address)
    {
        TcpStream marker = TcpStream::connect({*parseAddress(address), 6300 + kStation}, 2000ms);
        if (!marker.sendAll(Frame("XXX").done()))
            return false;
        return peer.Frames(1).size() == 1 && peer.Connections() == 1;
    }
    static std::vector<Bytes> FramesOf(const std::vector<SideBySidePeer::Taken>& taken)
    {
        std::vector<Bytes> out;
        for (const auto& t : taken)
            out.push_back(t.frame);
        return out;
    }
};

// A press and its release at both controllers: the controller takes them in the order the
// operator made them, however late it reads the first connection (on two connections it took the
// release first, and a generator in long-signal mode kept its output at 1).
TEST_F(OperateAreaOnPeers, APressAndItsReleaseAreTakenInTheirOrder)
{
    SideBySidePeer main("127.0.0.1", 6300 + kStation), partner("127.0.0.51", 6300 + kStation);
    Link(log);
    CControlDSetpointDlg dialog(*generator, Online());
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    PressAt(dialog);
    LetGoAt(dialog);
    for (SideBySidePeer* peer : {&main, &partner}) {
        const auto taken = peer->Frames(2);
        EXPECT_EQ(FramesOf(taken), (std::vector<Bytes>{Mao(), Hao()}));
        EXPECT_EQ(peer->Connections(), 1) << "both on the press's connection";
    }
    EXPECT_TRUE(log.shown.empty());
}

// A press that shows a box ends with it: the box takes the button-up, the release goes at once to
// the controllers that took the press (on its connection), a later button-up sends nothing, and
// the operator is told once. Real message boxes, the mouse let go while the box is up.
TEST_F(OperateAreaOnPeers, APressWhoseBoxTookItsButtonUpEndsWithTheBox)
{
    struct Case {
        const char* name;
        bool online;
        std::string box;
        bool partnerTakesThePress;
    };
    const Case cases[] = {
        {"main controller not reachable", true, kMsgMainUnreachable, true},
        {"station off line", false, FormatOnlineText(kMsgStationOffline, kStation), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetStatus(doc, kStation, c.online, true, true, false);
        SideBySidePeer partner("127.0.0.51", 6300 + kStation); // nothing listens at the host
        MessageBoxLog boxes;
        Link(boxes);
        CControlDSetpointDlg dialog(*generator, Online());
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        dovotest::ModalScript script;
        std::vector<std::string> shown;
        for (int i = 0; i < 2; ++i)
            script.then([&shown](QWidget* box) {
                shown.push_back(qobject_cast<QMessageBox*>(box) ? qobject_cast<QMessageBox*>(box)->text().toStdString()
                                                                : std::string("?"));
                QTest::mouseRelease(box->windowHandle(), Qt::LeftButton, {}, QPoint(5, 5));
                qobject_cast<QDialog*>(box)->accept();
            });
        PressAt(dialog);
        EXPECT_EQ(shown, std::vector<std::string>{c.box});
        EXPECT_FALSE(dialog.Area()->Pressed()) << "the press ended with its box";
        // The next click, elsewhere in the dialog, sends nothing.
        QTest::mouseClick(dialog.windowHandle(), Qt::LeftButton, {}, QPoint(2, 2));
        EXPECT_EQ(shown, std::vector<std::string>{c.box}) << "one message";
        if (c.partnerTakesThePress) {
            EXPECT_EQ(FramesOf(partner.Frames(2)), (std::vector<Bytes>{Mao(), Hao()}));
            EXPECT_EQ(partner.Connections(), 1);
        } else {
            EXPECT_TRUE(NothingBeforeAMarker(partner, "127.0.0.51"));
        }
    }
}

} // namespace
} // namespace dcs::diagram::test
