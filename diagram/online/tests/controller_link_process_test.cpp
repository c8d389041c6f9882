// The online functions against a fake controller process on loopback: the frames as the station's
// command port receives them (CConst "MSF", "MSC" analog and digital, "STR" and "STP"), where the
// main and the partner copy go in each outcome of an online parameter change, and the log line
// with a fixed clock; a station silent while debugging asked again, on a steady clock of the test's;
// the stops owed by a debugging command cut between its frames, and those owed to two stations;
// a connection kept for the frames that follow, made again once the controller has closed it.
// Station 47: controller host 127.0.0.1, partner 127.0.0.51 (own address number
// held by the main unit, partner on network A).
#include "diagram/blocks/analog/choice_hi.h"
#include "diagram/blocks/analog/const.h"
#include "diagram/blocks/io/io_page_di.h"
#include "diagram/blocks/io/io_page_do.h"
#include "diagram/online/debug_session.h"
#include "diagram/online/output_forcing.h"
#include "diagram/online/parameter_change.h"
#include "diagram/online/tests/online_fixture.h"
#include "platform/file/file.h"
#include "platform/process/process.h"
#include "platform/text/text.h"
#include "protocol/block_monitor_datagram.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <map>
#include <thread>

namespace dcs::diagram::test {
namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

constexpr int kStation = 47;
constexpr std::int32_t kNov15 = 1163579405; // 2006-11-15 08:30:05 UTC

struct FakeControllerTest : ::testing::Test {
    TempFolder home;
    fs::path frames;
    ChildProcess fake;
    RecordingLog log;
    CDovoDoc doc;
    PointDatabase db;
    OnlineChangeLog changes{home.root, [] { return kNov15; }, log};
    std::unique_ptr<ControllerLink> link;
    CConst* constBlock = nullptr;
    CChoiceHi* hi = nullptr;

    void SetUp() override
    {
        frames = home.root / "frames";
        fs::create_directories(frames);
        fs::create_directories(home.root / "HisData" / "Dovo");
        fake = ChildProcess::start(FAKE_CONTROLLER, {frames.string(), std::to_string(6300 + kStation), "127.0.0.1",
                                                     "127.0.0.51"});
        ASSERT_TRUE(FakeControllerReady(frames)) << "the fake controller did not open its ports";
        doc.m_station = kStation;
        doc.m_netAAvailable = 1;
        SetStatus(doc, kStation, true, true, true, false);
        AddNode(db, kStation, "127.0.0.1");
        Link("127.0.0.1");
        DiagramBuilder b(doc);
        constBlock = &b.Place<CConst>(1, 100, -100, 40, 30);
        constBlock->m_aiValues[0] = 0.5;
        constBlock->m_k = 2.0;
        hi = &b.Place<CChoiceHi>(1, 200, -100);
        doc.SetChanged(0);
    }
    void TearDown() override
    {
        if (fake.running())
            fake.terminate(3000ms);
    }
    void Link(const std::string& host)
    {
        ControllerLinkSettings s;
        s.hostAddress = host;
        s.connectTimeout = 2000ms;
        link = std::make_unique<ControllerLink>(doc, db.listNodeProp, changes, log, s, nullptr);
    }
    // The frames received so far (waiting until `count` are there, at most 3 s), by file name.
    std::map<std::string, Bytes> Frames(std::size_t count) { return ReceivedFrames(frames, count); }
    void ClearFrames()
    {
        for (const auto& e : fs::directory_iterator(frames))
            fs::remove(e.path());
    }
    std::string LogFile() const
    {
        const fs::path p = home.root / "HisData" / "Dovo" / "200611.dovo";
        if (!fs::exists(p))
            return {};
        const Bytes b = readFile(p);
        return gbkToUtf8(std::string(b.begin(), b.end()));
    }
};

TEST_F(FakeControllerTest, FramesAsTheCommandPortReceivesThem)
{
    // CConst: 35 bytes, station 47, type 74, sequence 1, the input 0.5, K 2.0.
    const Bytes msf = {35, 0, 0, 0, 'M', 'S', 'F', 47, 0, 0, 0, 74, 0, 0, 0, 1, 0, 0, 0,
                       0, 0, 0, 0, 0, 0, 0xE0, 0x3F, 0, 0, 0, 0, 0, 0, 0, 0x40};
    const auto r = CommitParameterChange(*link, kStation, *constBlock, true);
    EXPECT_TRUE(r.outcome.mainSent && r.outcome.logged && r.outcome.partnerSent);
    auto f = Frames(2);
    ASSERT_EQ(f.size(), 2u);
    EXPECT_EQ(f["127.0.0.1_1.frame"], msf);
    EXPECT_EQ(f["127.0.0.51_1.frame"], msf) << "the partner's copy";
    EXPECT_EQ(LogFile(), "2006年11月15日08:30:05 在线修改了第47号站第1页第1号模块(模块计算用序号为:1)参数\r\n");
    EXPECT_TRUE(log.shown.empty());
    EXPECT_EQ(doc.m_changed, 1);

    // Forcing the analog output of the high select to 12.5, its digital output to 1.
    ClearFrames();
    ForcingDialogs dialogs;
    int chosen = 1;
    dialogs.chooseOutput = [&](int, int) { return std::optional<int>(chosen); };
    dialogs.analogValue = [] { return std::optional<double>(12.5); };
    dialogs.digitalValue = [] { return std::optional<int>(1); };
    EXPECT_TRUE(ForceOutput(*link, kStation, *hi, dialogs).repaint);
    chosen = 2;
    ForceOutput(*link, kStation, *hi, dialogs);
    f = Frames(4);
    ASSERT_EQ(f.size(), 4u);
    EXPECT_EQ(f["127.0.0.1_2.frame"].size(), 35u);
    EXPECT_EQ(f["127.0.0.1_2.frame"], ForceFrame(kStation, *hi, {false, 1}, 12.5));
    EXPECT_EQ(f["127.0.0.1_3.frame"].size(), 31u);
    EXPECT_EQ(f["127.0.0.1_3.frame"], ForceFrame(kStation, *hi, {true, 1}, 1));
    EXPECT_NE(LogFile().find("强制第47号站第1页第2号模块(模块计算用序号为:2)第1个数字量输出\r\n"), std::string::npos);

    // Debugging on, the page followed from 1 to 2, and off: "STR", then "STP" and "STR" on one
    // connection (taken in that order), then "STP", 15 bytes each, to the controller host only.
    ClearFrames();
    int running = 0;
    DebugSession debug(*link, running, "127.0.0.1");
    EXPECT_EQ(debug.Toggle(1), DebugSession::Toggled::On);
    EXPECT_EQ(running, 1);
    EXPECT_EQ(doc.m_debugOn[kStation - 1], 1);
    EXPECT_TRUE(debug.FollowPage(1, 2, PageFollowCaller::PageSwitch));
    EXPECT_EQ(debug.Toggle(2), DebugSession::Toggled::Off);
    f = Frames(3);
    ASSERT_EQ(f.size(), 3u);
    EXPECT_EQ(f["127.0.0.1_4.frame"], (Bytes{15, 0, 0, 0, 'S', 'T', 'R', 47, 0, 0, 0, 1, 0, 0, 0}));
    EXPECT_EQ(f["127.0.0.1_5.frame"], (Bytes{15, 0, 0, 0, 'S', 'T', 'P', 47, 0, 0, 0, 1, 0, 0, 0, //
                                             15, 0, 0, 0, 'S', 'T', 'R', 47, 0, 0, 0, 2, 0, 0, 0}));
    EXPECT_EQ(f["127.0.0.1_6.frame"], (Bytes{15, 0, 0, 0, 'S', 'T', 'P', 47, 0, 0, 0, 2, 0, 0, 0}));
    EXPECT_TRUE(log.shown.empty());
}

// Debugging ends while a dialog of the force, hold or release commands is open: nothing is sent,
// logged or told.
TEST_F(FakeControllerTest, AForcingCommandWhoseDebuggingEndedMeanwhileSendsNothing)
{
    bool debugging = true;
    ForcingDialogs dialogs;
    dialogs.chooseOutput = [&](int, int) {
        debugging = false;
        return std::optional<int>(1);
    };
    dialogs.analogValue = [] { return std::optional<double>(12.5); };
    dialogs.releaseOutput = [&](const std::vector<int>& outputs) {
        debugging = false;
        return std::optional<int>(outputs.front());
    };
    dialogs.debugging = [&] { return debugging; };
    EXPECT_FALSE(ForceOutput(*link, kStation, *hi, dialogs).sent);
    debugging = true;
    EXPECT_FALSE(HoldOutput(*link, kStation, *hi, dialogs).sent);
    hi->m_outputStates = {kOutputForced, kOutputForced};
    debugging = true;
    EXPECT_FALSE(ReleaseOutput(*link, kStation, *hi, ReleaseKind::Force, dialogs).sent);
    EXPECT_TRUE(ReceivedFrames(frames, 1, 1000ms).empty());
    EXPECT_EQ(LogFile(), "");
    EXPECT_TRUE(log.shown.empty());
}

// Debugging on a station that falls silent (its controller started again and knows no page, or an
// ask was lost): the outputs shown are not current from the start until reported, and after 3 s of
// silence they are not current again; a station online is asked again at every silence of 3 s,
// whether the ask before was answered or not, each time with "STP" and then "STR" for the page on
// one connection, so that the controller's watch count of the page ends at 0 once debugging is
// switched off. The silence counts from the last datagram or the last ask.
TEST_F(FakeControllerTest, SilentStationIsAskedAgain)
{
    SteadyTime now{};
    int running = 0;
    DebugSession debug(*link, running, "127.0.0.1", [&now] { return now; });
    ASSERT_EQ(debug.Toggle(1), DebugSession::Toggled::On);
    EXPECT_TRUE(constBlock->m_outputsStale && hi->m_outputsStale);
    const auto tickAfter = [&](std::chrono::milliseconds elapsed) {
        now += elapsed;
        const auto r = debug.Tick(1);
        return std::pair{r.markedStale, r.askedAgain};
    };
    using Seen = std::pair<bool, bool>; // outputs shown as current became not current, asked again
    const auto report = [&] {
        Bytes d;
        protocol::encodeBlockMonitorPacket(d, {kStation, {{constBlock->rectCount, 0, {1.5f}, {}}}});
        return debug.TakeDatagram(d, Endpoint{*parseAddress("127.0.0.1"), 2667});
    };

    // The first ask is swallowed (the fake takes the frames and reports nothing): asked again.
    EXPECT_EQ(tickAfter(2999ms), Seen(false, false));
    EXPECT_EQ(tickAfter(1ms), Seen(false, true)) << "never answered: asked again, nothing was current";

    // The constant reported: its outputs are current, the high select's are not.
    ASSERT_EQ(report(), MonitorVerdict::Taken);
    EXPECT_EQ(tickAfter(1ms), Seen(false, false));
    EXPECT_EQ(constBlock->m_aoValues[0], 1.5);
    EXPECT_FALSE(constBlock->m_outputsStale);
    EXPECT_TRUE(hi->m_outputsStale);

    EXPECT_EQ(tickAfter(2999ms), Seen(false, false));
    EXPECT_EQ(tickAfter(1ms), Seen(true, true)) << "3 s after the datagram";
    EXPECT_TRUE(constBlock->m_outputsStale);
    EXPECT_EQ(tickAfter(1000ms), Seen(false, false)) << "the silence counts from the ask";
    EXPECT_EQ(tickAfter(1999ms), Seen(false, false));
    EXPECT_EQ(tickAfter(1ms), Seen(false, true)) << "that ask lost too: asked once more, nothing repainted";

    // Offline, the station is not asked; online again, it is at once.
    ASSERT_EQ(report(), MonitorVerdict::Taken);
    EXPECT_EQ(tickAfter(1ms), Seen(false, false));
    SetStatus(doc, kStation, false, true, true, false);
    EXPECT_EQ(tickAfter(3000ms), Seen(true, false));
    SetStatus(doc, kStation, true, true, true, false);
    EXPECT_EQ(tickAfter(1ms), Seen(false, true));
    EXPECT_TRUE(log.shown.empty()) << log.shown.front().text;
    EXPECT_EQ(running, 1);

    // The connections in the order made: switching on, four asks, then switching off. Each ask is
    // one connection that holds "STP" and then "STR" for page 1: the controller takes one
    // connection's frames in the order sent, but serves connections side by side.
    ASSERT_EQ(debug.Toggle(1), DebugSession::Toggled::Off);
    const Bytes str = {15, 0, 0, 0, 'S', 'T', 'R', 47, 0, 0, 0, 1, 0, 0, 0};
    const Bytes stp = {15, 0, 0, 0, 'S', 'T', 'P', 47, 0, 0, 0, 1, 0, 0, 0};
    Bytes ask = stp;
    ask.insert(ask.end(), str.begin(), str.end());
    const std::vector<Bytes> expected = {str, ask, ask, ask, ask, stp};
    const auto f = Frames(expected.size());
    ASSERT_EQ(f.size(), expected.size());
    int watchCount = 0; // the controller's count of page 1: "STR" raises it, "STP" lowers it down to 0
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const Bytes& connection = f.at("127.0.0.1_" + std::to_string(i + 1) + ".frame");
        EXPECT_EQ(connection, expected[i]) << "connection " << i + 1;
        for (std::size_t at = 0; at + 15 <= connection.size(); at += 15)
            watchCount = connection[at + 6] == 'R' ? watchCount + 1 : std::max(watchCount - 1, 0);
    }
    EXPECT_EQ(watchCount, 0) << "the controller reports the page no more";
}

// A link whose connection breaks after a number of frames written.
struct CutLink : ControllerLink {
    using ControllerLink::ControllerLink;
    mutable int framesBeforeCut = -1; // -1: no cut
    bool WriteFrame(TcpStream& stream, ByteView frame) const override
    {
        if (framesBeforeCut == 0)
            return false;
        if (framesBeforeCut > 0)
            --framesBeforeCut;
        return ControllerLink::WriteFrame(stream, frame);
    }
};

// The watch count of each page that the monitoring frames of the connections leave at the
// controller ("STR" raises it, "STP" lowers it down to 0), the connections taken in the order made.
std::map<int, int> WatchCounts(const std::map<std::string, Bytes>& connections, const std::string& address)
{
    std::map<int, int> count;
    for (std::size_t n = 1; connections.count(address + "_" + std::to_string(n) + ".frame"); ++n) {
        const Bytes& c = connections.at(address + "_" + std::to_string(n) + ".frame");
        for (std::size_t at = 0; at + 15 <= c.size(); at += 15) {
            int& page = count[c[at + 11]];
            page = c[at + 6] == 'R' ? page + 1 : std::max(page - 1, 0);
        }
    }
    return count;
}

// A debugging command cut between its frames: the pages it left reported that the command does
// not mean to are told "STP" once the station can be reached, so that at the end the controller
// reports no page. Page 1 is fed by page 2 (a page input connector naming an output connector).
TEST_F(FakeControllerTest, ACommandCutBetweenItsFramesOwesItsStops)
{
    DiagramBuilder b(doc);
    auto& output = b.Place<CIoPageDo>(2, 100, -100);
    b.Place<CIoPageDi>(1, 300, -100).SetPartner(2, output.m_blockNumber);
    ControllerLinkSettings s;
    s.hostAddress = "127.0.0.1";
    s.connectTimeout = 2000ms;
    CutLink cut(doc, db.listNodeProp, changes, log, s, nullptr);
    struct Row {
        const char* name;
        std::function<void(DebugSession&)> run;
        std::vector<std::string> messages;
        std::size_t connections;
    } rows[] = {
        {"switched on, cut after the page's STR",
         [&](DebugSession& debug) {
             cut.framesBeforeCut = 1;
             EXPECT_EQ(debug.Toggle(1), DebugSession::Toggled::Unchanged);
         },
         {"No Server found(OnDebug)"}, 2},
        {"page 1 followed to page 3, cut after page 1's STP",
         [&](DebugSession& debug) {
             ASSERT_EQ(debug.Toggle(1), DebugSession::Toggled::On);
             cut.framesBeforeCut = 1;
             EXPECT_FALSE(debug.FollowPage(1, 3, PageFollowCaller::PageSwitch));
             cut.framesBeforeCut = -1;
             EXPECT_TRUE(debug.SendPendingStops());
             EXPECT_EQ(debug.Toggle(3), DebugSession::Toggled::Off);
         },
         {"No Server found"}, 4},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        log.shown.clear();
        fs::remove_all(frames);
        fs::create_directories(frames);
        fake.terminate(3000ms);
        fake = ChildProcess::start(FAKE_CONTROLLER, {frames.string(), std::to_string(6300 + kStation), "127.0.0.1"});
        ASSERT_TRUE(FakeControllerReady(frames));
        int running = 0;
        DebugSession debug(cut, running, "127.0.0.1");
        row.run(debug);
        cut.framesBeforeCut = -1;
        EXPECT_TRUE(debug.SendPendingStops());
        EXPECT_FALSE(debug.StopsPending());
        EXPECT_EQ(running, 0);
        EXPECT_EQ(log.texts(), row.messages);
        const auto f = Frames(row.connections);
        EXPECT_EQ(f.size(), row.connections);
        for (const auto& [page, count] : WatchCounts(f, "127.0.0.1"))
            EXPECT_EQ(count, 0) << "the controller still reports page " << page;
    }
}

// Debugging ended offline at station 47, then at station 48 (the editor switched there): the
// stops owed to both are kept and sent once each station is online again, or as the program ends.
// Ticks while debugging is off count nothing.
TEST_F(FakeControllerTest, StopsOwedToTwoStationsAreKept)
{
    constexpr int kOther = kStation + 1;
    AddNode(db, kOther, "127.0.0.1");
    const fs::path otherFrames = home.root / "frames48";
    ChildProcess other;
    struct EndsOther {
        ChildProcess& p;
        ~EndsOther()
        {
            if (p.running())
                p.terminate(3000ms);
        }
    } endsOther{other};
    // Both fakes started afresh, so that their connections count from 1.
    const auto startFakes = [&] {
        for (ChildProcess* p : {&fake, &other})
            if (p->running())
                p->terminate(3000ms);
        for (const fs::path& f : {frames, otherFrames}) {
            fs::remove_all(f);
            fs::create_directories(f);
        }
        fake = ChildProcess::start(FAKE_CONTROLLER, {frames.string(), std::to_string(6300 + kStation), "127.0.0.1"});
        other = ChildProcess::start(FAKE_CONTROLLER, {otherFrames.string(), std::to_string(6300 + kOther), "127.0.0.1"});
        ASSERT_TRUE(FakeControllerReady(frames) && FakeControllerReady(otherFrames));
    };
    const Bytes stp47 = {15, 0, 0, 0, 'S', 'T', 'P', 47, 0, 0, 0, 1, 0, 0, 0};
    const Bytes stp48 = {15, 0, 0, 0, 'S', 'T', 'P', 48, 0, 0, 0, 1, 0, 0, 0};
    for (const bool atTheEnd : {false, true}) {
        SCOPED_TRACE(atTheEnd ? "sent as the program ends" : "sent once online");
        startFakes();
        if (HasFatalFailure())
            return;
        log.shown.clear();
        SteadyTime now{};
        int running = 0;
        DebugSession debug(*link, running, "127.0.0.1", [&now] { return now; });
        const auto debugUntilOffline = [&](int station) {
            doc.m_station = station;
            running = doc.m_debugOn[static_cast<std::size_t>(station - 1)];
            SetStatus(doc, station, true, true, false, false);
            ASSERT_EQ(debug.Toggle(1), DebugSession::Toggled::On);
            SetStatus(doc, station, false, true, false, false);
            for (int i = 0; i < 3; ++i) {
                now += 1s;
                EXPECT_EQ(debug.Tick(1).wentOffline, i == 2);
            }
            EXPECT_EQ(running, 0);
        };
        debugUntilOffline(kStation);
        for (int i = 0; i < 3; ++i)
            EXPECT_FALSE(debug.Tick(1).ran) << "a tick while debugging is off";
        debugUntilOffline(kOther);
        ASSERT_TRUE(debug.StopsPending());

        SetStatus(doc, kStation, true, true, false, false);
        SetStatus(doc, kOther, true, true, false, false);
        if (atTheEnd)
            debug.SendStopsBeforeEnd(1);
        else
            EXPECT_TRUE(debug.SendPendingStops());
        EXPECT_FALSE(debug.StopsPending());
        EXPECT_EQ(Frames(2)["127.0.0.1_2.frame"], stp47);
        EXPECT_EQ(ReceivedFrames(otherFrames, 2)["127.0.0.1_2.frame"], stp48);
        EXPECT_EQ(log.texts(), (std::vector<std::string>{"第47号站离线！", "第48号站离线！"}));
    }
}

// The quiet ask-again runs in the window's tick: a controller host that takes no connection (its
// command port's queue full) holds the tick for the short ask-again bound, not for the bound of a
// change the engineer asked for.
TEST_F(FakeControllerTest, AskingAgainWaitsBrieflyForAConnection)
{
    ControllerLinkSettings s;
    s.hostAddress = "127.0.0.1";
    s.connectTimeout = 60000ms;
    link = std::make_unique<ControllerLink>(doc, db.listNodeProp, changes, log, s, nullptr);
    SteadyTime now{};
    int running = 0;
    DebugSession debug(*link, running, "127.0.0.1", [&now] { return now; });
    ASSERT_EQ(debug.Toggle(1), DebugSession::Toggled::On);
    Bytes d;
    protocol::encodeBlockMonitorPacket(d, {kStation, {{constBlock->rectCount, 0, {1.5f}, {}}}});
    ASSERT_EQ(debug.TakeDatagram(d, Endpoint{*parseAddress("127.0.0.1"), 2667}), MonitorVerdict::Taken);
    ASSERT_FALSE(debug.Tick(1).askedAgain);

    // The controller stops; a port that queues one connection and takes none stands in its place.
    fake.terminate(3000ms);
    TcpListener full = TcpListener::listen(static_cast<std::uint16_t>(6300 + kStation), kLoopback, 0);
    std::vector<TcpStream> queued;
    for (int i = 0; i < 2; ++i)
        try {
            queued.push_back(TcpStream::connect(Endpoint{kLoopback, static_cast<std::uint16_t>(6300 + kStation)}, 300ms));
        } catch (const NetError&) {
        }
    now += kMonitorSilence;
    const auto began = std::chrono::steady_clock::now();
    const auto r = debug.Tick(1);
    const auto waited = std::chrono::steady_clock::now() - began;
    EXPECT_TRUE(r.markedStale);
    EXPECT_FALSE(r.askedAgain) << "the connection is not taken";
    EXPECT_LT(waited, 20s) << "the tick waited for the bound of an engineer's change (60 s)";
    EXPECT_TRUE(log.shown.empty());
    EXPECT_EQ(running, 1);
}

// Each outcome of an online parameter change: messages, the copies received, the log line, the
// modified mark.
TEST_F(FakeControllerTest, OutcomeTable)
{
    struct Case {
        const char* name;
        bool online = true;
        bool stationOnline = true;
        std::string host = "127.0.0.1";
        std::string node = "127.0.0.1";
        // The log folder: there, missing (the log makes it) or blocked by a file of its name.
        enum class Folder { There, Missing, Blocked } logFolder = Folder::There;
        std::vector<std::string> messages;
        std::vector<std::string> received; // addresses that get a copy
        bool logged = false;
    } cases[] = {
        {"offline mode", false, true, "127.0.0.1", "127.0.0.1", Case::Folder::There, {}, {}, false},
        {"station offline", true, false, "127.0.0.1", "127.0.0.1", Case::Folder::There,
         {"第 47 站离线，不能在线修改！"}, {}, false},
        {"no controller host address", true, true, "", "127.0.0.1", Case::Folder::There,
         {"网卡故障！未能在线修改主站中的DOVO图模块参数！\n请检查本站和目标站的网卡。"}, {"127.0.0.51"}, false},
        {"main refuses", true, true, "127.0.0.2", "127.0.0.1", Case::Folder::There,
         {"找不到服务器！未能在线修改主站中的DOVO图模块参数！"}, {"127.0.0.51"}, false},
        {"log folder missing", true, true, "127.0.0.1", "127.0.0.1", Case::Folder::Missing, {},
         {"127.0.0.1", "127.0.0.51"}, true},
        {"log folder cannot be made", true, true, "127.0.0.1", "127.0.0.1", Case::Folder::Blocked,
         {"路径错误，请设置工作路径!"}, {"127.0.0.1", "127.0.0.51"}, false},
        {"partner unreachable", true, true, "127.0.0.1", "127.0.0.2", Case::Folder::There,
         {"找不到服务器！未能在线修改从站中的DOVO图模块参数！"}, {"127.0.0.1"}, true},
        {"partner address beyond 255", true, true, "127.0.0.1", "127.0.0.250", Case::Folder::There,
         {"第47号站从站的网络地址超出范围！未能在线修改从站中的DOVO图模块参数！"}, {"127.0.0.1"}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ClearFrames();
        log.shown.clear();
        fs::remove_all(home.root / "HisData");
        if (c.logFolder == Case::Folder::There)
            fs::create_directories(home.root / "HisData" / "Dovo");
        if (c.logFolder == Case::Folder::Blocked)
            std::ofstream(home.root / "HisData") << "x";
        SetStatus(doc, kStation, c.stationOnline, true, true, false);
        db.listNodeProp.items().front()->m_address = c.node;
        Link(c.host);
        doc.SetChanged(0);
        CommitParameterChange(*link, kStation, *constBlock, c.online);
        EXPECT_EQ(log.texts(), c.messages);
        std::this_thread::sleep_for(c.received.empty() ? 300ms : 0ms);
        const auto f = Frames(c.received.size());
        // The addresses that received a copy (file names sort the host before the partner).
        std::vector<std::string> addresses;
        for (const auto& [name, bytes] : f) {
            EXPECT_EQ(bytes.size(), 35u);
            addresses.push_back(name.substr(0, name.find('_')));
        }
        EXPECT_EQ(addresses, c.received);
        EXPECT_EQ(!LogFile().empty(), c.logged);
        EXPECT_EQ(doc.m_changed, 1) << "the block keeps its new values";
        fs::remove_all(home.root / "HisData");
    }
}

// A command's kept connection (a press held until its release): the frames that follow go on it
// while it stands, after the first, and on a new connection once the controller has closed it (as
// it closes one left idle), not into the closed one.
TEST(KeptConnection, FollowingFramesGoOnItAndOnANewOneOnceTheControllerHasClosedIt)
{
    TcpListener port = TcpListener::listen(static_cast<std::uint16_t>(6300 + kStation), kLoopback);
    TempFolder home;
    RecordingLog log;
    CDovoDoc doc;
    PointDatabase db;
    OnlineChangeLog changes{home.root, [] { return kNov15; }, log};
    ControllerLinkSettings s;
    s.hostAddress = "127.0.0.1";
    s.connectTimeout = 2000ms;
    const ControllerLink link(doc, db.listNodeProp, changes, log, s, nullptr);
    const std::vector<Bytes> press = {{15, 0, 0, 0, 'S', 'T', 'R', 47, 0, 0, 0, 1, 0, 0, 0}};
    const std::vector<Bytes> release = {{15, 0, 0, 0, 'S', 'T', 'P', 47, 0, 0, 0, 1, 0, 0, 0}};

    CommandConnection kept("127.0.0.1", kStation);
    ASSERT_EQ(link.SendFrames(kept, press), 1u);
    std::optional<TcpStream> first = port.accept(10s);
    ASSERT_TRUE(first);
    ASSERT_EQ(link.SendFrames(kept, release), 1u);
    Bytes both = press[0];
    both.insert(both.end(), release[0].begin(), release[0].end());
    EXPECT_EQ(first->receiveExact(both.size(), 10s), both);

    first.reset(); // the controller closes the connection
    for (int i = 0; i < 1000 && kept.StillOpen(); ++i)
        std::this_thread::sleep_for(10ms);
    ASSERT_FALSE(kept.StillOpen());
    ASSERT_EQ(link.SendFrames(kept, release), 1u);
    std::optional<TcpStream> second = port.accept(10s);
    ASSERT_TRUE(second) << "a new connection";
    EXPECT_EQ(second->receiveExact(release[0].size(), 10s), release[0]);
    EXPECT_TRUE(log.shown.empty());
}

} // namespace
} // namespace dcs::diagram::test
