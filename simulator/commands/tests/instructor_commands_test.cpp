// The instructor commands against listeners on loopback: the run/freeze rule, offline stations,
// stations without a working network card, the controller manager's requests (also with an empty
// station list), and a station that cannot be reached.
#include "platform/net/net.h"
#include "simulator/commands/instructor_commands.h"

#include <gtest/gtest.h>

#include <map>
#include <mutex>

namespace dcs::simulator {
namespace {

using namespace std::chrono_literals;

// A frame as it arrived on a port.
struct Arrived {
    std::uint16_t port;
    Bytes bytes;
};

// The 19 bytes of a request frame written out by hand.
Bytes frame(const char* code, std::int32_t station, std::int32_t first, std::int32_t second)
{
    ByteWriter w;
    w.i32(19);
    w.bytes(std::string_view(code, 3));
    w.i32(station);
    w.i32(first);
    w.i32(second);
    return w.take();
}

class NexloInstructorCommands : public ::testing::Test {
protected:
    NexloInstructorCommands() : ring(refresh)
    {
        ring.setTarget([this](int slot) {
            std::lock_guard l(m_mutex);
            m_posted.push_back(ring.slotText(slot));
        });
        addresses.update([](ControllerAddresses& a) { a.controllerAddress = "127.0.0.1"; });
        // Command ports of stations 1 and 2 and the manager's port, all on free ports.
        for (int tries = 0; tries < 50 && listeners.size() < 3; ++tries) {
            listeners.clear();
            try {
                listeners.push_back(TcpListener::listen(0, kLoopback));
                ports.commandBase = static_cast<std::uint16_t>(listeners[0].localPort() - 1);
                listeners.push_back(TcpListener::listen(static_cast<std::uint16_t>(ports.commandBase + 2), kLoopback));
                listeners.push_back(TcpListener::listen(0, kLoopback));
                ports.manager = listeners[2].localPort();
            } catch (const NetError&) {
            }
        }
    }
    ~NexloInstructorCommands() override { ring.clearTarget(); }

    // Station 1 and 2 online on network A; `running` gives their run state.
    void online(std::initializer_list<std::int32_t> stations, std::uint8_t third = 0)
    {
        const Bytes report = {1, 0, 0, 0, 2, 0, 0, 0};
        for (const std::int32_t s : stations)
            states.TakeReport(s, report, "127.0." + std::to_string(third) + ".1", 0, 1);
        states.AgeingTick(stationList);
    }
    void running(std::int32_t station, bool run) { words.Take({station, run, false, false, false, false}); }

    InstructorCommands& commands()
    {
        if (!m_commands)
            m_commands = std::make_unique<InstructorCommands>(
                ring, addresses,
                CommandSources{[this] { return stationList; }, [this] { return loaded; }, &states, &words}, ports);
        return *m_commands;
    }
    // What arrived on every listener, after the commands are done.
    std::vector<Arrived> arrived()
    {
        commands().WaitIdle();
        std::vector<Arrived> out;
        for (auto& l : listeners) {
            while (auto c = l.accept(50ms)) {
                auto bytes = c->receiveExact(19, 1000ms);
                out.push_back({l.localPort(), bytes.value_or(Bytes{})});
            }
        }
        return out;
    }
    std::vector<std::string> posted()
    {
        commands().WaitIdle();
        std::lock_guard l(m_mutex);
        return m_posted;
    }

    std::atomic<bool> refresh{true};
    CommMessageRing ring;
    AddressBook addresses;
    StationStateTable states;
    StationStatusWords words;
    std::vector<std::int32_t> stationList = {1, 2};
    bool loaded = true;
    std::vector<TcpListener> listeners;
    CommandPorts ports;

private:
    std::mutex m_mutex;
    std::vector<std::string> m_posted;
    std::unique_ptr<InstructorCommands> m_commands;
};

TEST_F(NexloInstructorCommands, RunSendsDrvOnlyToFrozenOnlineStations)
{
    ASSERT_EQ(listeners.size(), 3u);
    online({1, 2});
    running(1, true);
    running(2, true);
    // Everything runs: nothing is sent or logged.
    EXPECT_TRUE(commands().OnRegisteredMessage("ModalDriver", 1, 0));
    EXPECT_TRUE(arrived().empty());
    EXPECT_TRUE(posted().empty());

    // Everything frozen: the run line and DRV 1 to both.
    running(1, false);
    running(2, false);
    commands().OnRegisteredMessage("ModalDriver", 1, 7);
    auto got = arrived();
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].port, ports.commandBase + 1);
    EXPECT_EQ(got[0].bytes, frame("DRV", 1, 1, 7));
    EXPECT_EQ(got[1].bytes, frame("DRV", 2, 1, 7));
    EXPECT_EQ(posted(), (std::vector<std::string>{"收到Hoza发送过来的运行指令."}));

    // Mixed: no line, DRV only to the frozen one.
    running(1, true);
    commands().OnRegisteredMessage("ModalDriver", 1, 0);
    got = arrived();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].bytes, frame("DRV", 2, 1, 0));
    EXPECT_EQ(posted().size(), 1u);

    // Freeze with everything running: the freeze line and DRV 0 to both.
    running(2, true);
    commands().OnRegisteredMessage("ModalDriver", 0, 0);
    EXPECT_EQ(arrived().size(), 2u);
    EXPECT_EQ(posted().back(), "收到Hoza发送过来的冻结指令.");
}

TEST_F(NexloInstructorCommands, OfflineStationsAndDownNetworkCards)
{
    ASSERT_EQ(listeners.size(), 3u);
    // All offline: "ModalDriver" is ignored, "InitReadWrite" logs its line and one per station.
    commands().OnRegisteredMessage("ModalDriver", 1, 0);
    commands().OnRegisteredMessage("InitReadWrite", 1, 3);
    EXPECT_TRUE(arrived().empty());
    EXPECT_EQ(posted(), (std::vector<std::string>{"收到Hoza发送过来的存3组初始条件指令.", "1站离线IRW命令下发失败!",
                                                  "2站离线IRW命令下发失败!"}));

    // Station 2 online but its reports come from neither network: no frame, the card line.
    online({1});
    online({2}, 9);
    commands().OnRegisteredMessage("SnapShot", 0, 4);
    const auto got = arrived();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].bytes, frame("SNP", 1, 0, 4));
    const auto lines = posted();
    EXPECT_EQ(std::vector<std::string>(lines.end() - 2, lines.end()),
              (std::vector<std::string>{"收到Hoza发送过来的4组抽点指令.", "2站网卡异常,命令下发失败!"}));
}

// The manager's requests are one frame each, also with an empty station list; nothing at all
// while no table is loaded.
TEST_F(NexloInstructorCommands, ManagerRequestsGoOnceToItsPort)
{
    ASSERT_EQ(listeners.size(), 3u);
    stationList.clear();
    commands().OnLinkRequest("DSN", 5, 0);
    commands().WaitIdle();
    commands().OnLinkRequest("DIN", 3, 0);
    commands().WaitIdle();
    commands().OnLinkRequest("DPU", 1, 7);
    const auto got = arrived();
    ASSERT_EQ(got.size(), 3u);
    for (const Arrived& a : got)
        EXPECT_EQ(a.port, ports.manager);
    EXPECT_EQ(got[0].bytes, frame("DLF", 51, 1, 5));
    EXPECT_EQ(got[1].bytes, frame("DLF", 51, -1, 3));
    EXPECT_EQ(got[2].bytes, frame("RUN", 51, 1, 7));

    loaded = false;
    online({1, 2});
    commands().OnLinkRequest("DSN", 5, 0);
    commands().OnRegisteredMessage("InitReadWrite", 1, 1);
    EXPECT_TRUE(arrived().empty());
}

TEST_F(NexloInstructorCommands, AnUnreachableStationIsReported)
{
    ASSERT_EQ(listeners.size(), 3u);
    online({1});
    listeners[0].close();
    commands().OnRegisteredMessage("Alarm", 1, 1);
    // Station 2 offline; station 1: the system's text, then the time-out line.
    const auto lines = posted();
    ASSERT_EQ(lines.size(), 3u);
    const auto at = [&](const std::string& line) { return std::find(lines.begin(), lines.end(), line) - lines.begin(); };
    EXPECT_LT(at("2站离线ALA命令下发失败!"), 3);
    const auto timeout = at("向IP:127.0.0.1, Port:" + std::to_string(ports.commandBase + 1) + "下发命令超时!");
    EXPECT_LT(timeout, 3);
    EXPECT_GT(timeout, 0);
}

} // namespace
} // namespace dcs::simulator
