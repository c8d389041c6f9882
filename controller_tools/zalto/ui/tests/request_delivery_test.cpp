// Remote requests through the manager's real road (the request port's thread, the waiting queue,
// the window thread's event loop, the request table, the station commands with stand-in
// controllers) into message boxes that run an event loop of their own, as a modal box does: the
// first box stays open, as at an unattended station, and the requests are served meanwhile; a
// request served so changes nothing of what the command that opened the box decides after it.
#include "controller_tools/zalto/core/one_box_log.h"
#include "controller_tools/zalto/core/station_manager.h"
#include "controller_tools/zalto/core/tests/zalto_fixture.h"
#include "controller_tools/zalto/requests/request_handler.h"
#include "controller_tools/zalto/requests/request_queue.h"
#include "controller_tools/zalto/requests/request_server.h"
#include "controller_tools/zalto/ui/request_delivery.h"
#include "platform/net/net.h"

#include <QEventLoop>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <thread>

namespace {

using namespace dcs;
using namespace dcs::zalto;
using namespace std::chrono_literals;
using fixture::frame;
namespace fs = std::filesystem;

// Boxes that stay open in their own event loop while `holdOpen` says so.
class ModalSink : public Log {
public:
    void Show(const Message& message) override
    {
        texts.push_back(message.text);
        maxOpen = std::max(maxOpen, ++open);
        QEventLoop loop;
        QTimer poll;
        poll.setInterval(5);
        QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
            if (!holdOpen())
                loop.quit();
        });
        poll.start();
        loop.exec();
        --open;
    }

    std::function<bool()> holdOpen;
    std::vector<std::string> texts;
    int open = 0;
    int maxOpen = 0;
};

struct NoButtons : ButtonPanel {
    void setStationButtons(int, bool, bool) override {}
};

TEST(RequestDelivery, WithABoxHeldOpenEveryRequestIsServedInOrder)
{
    fixture::TempFolder home;
    fixture::writeStandInController(home.path());
    // Initial conditions 1 to 16 of station 1, a snapshot of station 9.
    for (int k = 1; k <= 16; ++k)
        fixture::writeText(home.path() / ("ZALTO/IC/Node1/Init_1Node_" + std::to_string(k) + "SN.simini"), "x");
    fixture::writeText(home.path() / "ZALTO/Snap/Node9/Snap_9Node_4SN.simsnp", "x");
    fixture::RecordingLog lines;
    ModalSink sink;
    NoButtons panel;
    ManagerOptions options;
    options.controllerProgram = home.path() / "test";

    std::optional<RequestHandler> handler;
    QObject windowThread;
    RequestQueue queue([&handler](ByteView received) { handler->handle(received); }, wakeWindowThread(windowThread),
                       lines);
    OneBoxLog log(sink, lines);
    StationManager stations(log, panel, options);
    handler.emplace(home.path(), log);
    handler->registerStations(&stations);

    // First a stop of a station that was never started: "第20号站关闭失败!" opens the box. Then,
    // while it is open, 50 requests: station k started, its initial condition k deleted, station k
    // stopped (a stop served before its start would fail), for k = 1 to 16; a snapshot deletion and
    // a start of station 17.
    std::vector<Bytes> requests{frame("RUN", -1, 20)};
    for (int k = 1; k <= 16; ++k) {
        requests.push_back(frame("RUN", 1, k));
        requests.push_back(frame("DLF", -1, k));
        requests.push_back(frame("RUN", -1, k));
    }
    requests.push_back(frame("DLF", 1, 0));
    requests.push_back(frame("RUN", 1, 17));
    ASSERT_EQ(requests.size(), 51u);

    const auto deadline = std::chrono::steady_clock::now() + 60s;
    std::size_t servedWhileOpen = 0;
    std::size_t receivedAtClose = 0;
    sink.holdOpen = [&] {
        servedWhileOpen = queue.handled();
        receivedAtClose = queue.received();
        return servedWhileOpen < requests.size() && std::chrono::steady_clock::now() < deadline;
    };

    PeerFilter loopback;
    loopback.allowLoopback(true);
    const RequestServer server(listenForRequests(0), loopback, lines,
                               [&queue](Bytes received) { queue.push(std::move(received)); });
    // One frame per connection, each sent once the manager has closed the one before.
    std::thread peer([&requests, port = server.port()] {
        for (const Bytes& request : requests) {
            auto c = TcpStream::connect({kLoopback, port}, 5000ms);
            c.sendAll(request);
            c.receiveSome(1, 20000ms);
        }
    });
    const bool allHandled =
        QTest::qWaitFor([&] { return queue.handled() == requests.size() && sink.open == 0; }, 90000);
    peer.join();

    ASSERT_TRUE(allHandled) << queue.handled() << " of " << requests.size() << " acted on";
    EXPECT_EQ(servedWhileOpen, requests.size()) << "requests waited for the box to close; received " << receivedAtClose;
    EXPECT_EQ(sink.maxOpen, 1);
    EXPECT_EQ(sink.texts, std::vector<std::string>{"第20号站关闭失败!"});
    EXPECT_TRUE(lines.shown().empty()) << "no start or stop failed: " << lines.shown().front().text;
    for (int k = 1; k <= 16; ++k)
        EXPECT_FALSE(stations.running(k)) << k;
    EXPECT_TRUE(fs::is_empty(home.path() / "ZALTO/IC/Node1"));
    EXPECT_FALSE(fs::exists(home.path() / "ZALTO/Snap/Node9/Snap_9Node_4SN.simsnp"));
    EXPECT_TRUE(stations.running(17));
    EXPECT_EQ(queue.dropped(), 0u);
    stations.stopStartedStations();
}

// The manager of a program folder with the stand-in controller on the real road of the requests, and
// a peer that sends one request once the first box is open; that box stays open until the request
// has been acted on.
class BoxedRequest : public ::testing::Test {
protected:
    void SetUp() override
    {
        fixture::writeStandInController(home.path());
        options.controllerProgram = home.path() / "test";
        options.pause = [](std::chrono::milliseconds) {};
        options.stopGrace = 30000ms;
        stations.emplace(log, panel, options);
        handler.emplace(home.path(), log);
        handler->registerStations(&*stations);
        loopback.allowLoopback(true);
        server.emplace(listenForRequests(0), loopback, lines, [this](Bytes received) { queue.push(std::move(received)); });
    }
    void TearDown() override
    {
        if (peer.joinable())
            peer.join();
        stations->stopStartedStations();
    }
    fs::path file(const std::string& name) const { return home.path() / name; }

    // `request` goes out once a box is open; `onOpen` runs first, in the window thread.
    void sendWhenTheBoxOpens(Bytes request, std::function<void()> onOpen = {})
    {
        const auto deadline = std::chrono::steady_clock::now() + 60s;
        sink.holdOpen = [this, onOpen, deadline] {
            if (!boxSeen.exchange(true) && onOpen)
                onOpen();
            return queue.handled() == 0 && std::chrono::steady_clock::now() < deadline;
        };
        peer = std::thread([this, request = std::move(request), port = server->port()] {
            const auto deadline = std::chrono::steady_clock::now() + 60s;
            while (!boxSeen && std::chrono::steady_clock::now() < deadline)
                std::this_thread::sleep_for(5ms);
            auto c = TcpStream::connect({kLoopback, port}, 5000ms);
            c.sendAll(request);
            c.receiveSome(1, 20000ms);
        });
    }

    fixture::TempFolder home;
    fixture::RecordingLog lines;
    ModalSink sink;
    NoButtons panel;
    ManagerOptions options;
    std::optional<RequestHandler> handler;
    QObject windowThread;
    RequestQueue queue{[this](ByteView received) { handler->handle(received); }, wakeWindowThread(windowThread), lines};
    OneBoxLog log{sink, lines};
    std::optional<StationManager> stations;
    PeerFilter loopback;
    std::optional<RequestServer> server;
    std::atomic<bool> boxSeen{false};
    std::thread peer;
};

TEST_F(BoxedRequest, AStartServedInsideAFailedStartAllsBoxDoesNotResumeIt)
{
    // Station 3's start fails (no controller program); while its box is open the program is back
    // and a peer's start of station 9 succeeds. The start-all still ends with station 3.
    fs::rename(file("test"), file("test.away"));
    stations->setPresent({3, 5});
    sendWhenTheBoxOpens(frame("RUN", 1, 9), [this] { fs::rename(file("test.away"), file("test")); });
    stations->startAll();
    EXPECT_EQ(queue.handled(), 1u);
    EXPECT_EQ(sink.texts, std::vector<std::string>{"第3号站启动失败!"});
    EXPECT_TRUE(stations->running(9)) << "the peer's start";
    EXPECT_TRUE(fixture::waitForFile(file("pid_9")));
    EXPECT_FALSE(stations->running(5));
    EXPECT_FALSE(fs::exists(file("started_5"))) << "the start-all went on after its failed start";
}

TEST_F(BoxedRequest, AStopServedInsideAFailedCloseAllsBoxDoesNotResumeIt)
{
    // Station 4's controller has ended by itself, so the close-all's stop of it fails; while its box
    // is open a peer's stop of station 9 succeeds. Station 12 is not stopped.
    fixture::writeText(file("exit_4"), "");
    for (int n : {4, 9, 12})
        stations->startStation(n);
    for (int n : {4, 9, 12})
        ASSERT_TRUE(fixture::waitForFile(file("pid_" + std::to_string(n))));
    ASSERT_TRUE(fixture::waitForEnd(stations->processId(4)));
    sendWhenTheBoxOpens(frame("RUN", -1, 9));
    stations->closeAll(StationManager::Origin::Remote);
    EXPECT_EQ(queue.handled(), 1u);
    EXPECT_EQ(sink.texts, std::vector<std::string>{"第4号站关闭失败!"});
    EXPECT_FALSE(stations->running(9)) << "the peer's stop";
    EXPECT_TRUE(stations->running(12));
    EXPECT_FALSE(fs::exists(file("stopped_12"))) << "the close-all went on after its failed stop";
}

} // namespace
