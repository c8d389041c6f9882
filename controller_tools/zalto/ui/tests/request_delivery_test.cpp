// Failing remote requests through the manager's real road (the request port's thread, the waiting
// queue, the window thread's event loop, the request table and the station commands) into a
// message sink whose boxes run an event loop of their own, as a modal box does.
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
#include <thread>

namespace {

using namespace dcs;
using namespace dcs::zalto;
using namespace std::chrono_literals;
using fixture::frame;

// Boxes that stay open in their own event loop: the first until `holdFirst` says otherwise, the
// others for a moment, as a user who clicks them away.
class ModalSink : public Log {
public:
    void Show(const Message& message) override
    {
        texts.push_back(message.text);
        maxOpen = std::max(maxOpen, ++open);
        const bool first = texts.size() == 1;
        QEventLoop loop;
        QTimer poll;
        poll.setInterval(5);
        QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
            if (!first || !holdFirst())
                loop.quit();
        });
        poll.start();
        loop.exec();
        --open;
    }

    std::function<bool()> holdFirst;
    std::vector<std::string> texts;
    int open = 0;
    int maxOpen = 0;
};

struct NoButtons : ButtonPanel {
    void setStationButtons(int, bool, bool) override {}
};

TEST(RequestDelivery, FailingRequestsOpenOneBoxAtATimeAndAreAllActedOnAfterTheFirstCloses)
{
    constexpr std::size_t kRequests = 50;
    fixture::TempFolder home;
    fixture::RecordingLog lines;
    ModalSink sink;
    NoButtons panel;
    ManagerOptions options;
    options.controllerProgram = home.path() / "test";

    std::optional<RequestHandler> handler;
    QObject windowThread;
    RequestQueue queue([&handler](ByteView received) { handler->handle(received); }, wakeWindowThread(windowThread),
                       lines);
    RequestHoldingLog log(sink, queue);
    StationManager stations(log, panel, options);
    handler.emplace(home.path(), log);
    handler->registerStations(&stations);
    const auto deadline = std::chrono::steady_clock::now() + 60s;
    sink.holdFirst = [&] { return queue.received() < kRequests && std::chrono::steady_clock::now() < deadline; };

    PeerFilter loopback;
    loopback.allowLoopback(true);
    const RequestServer server(listenForRequests(0), loopback, lines,
                               [&queue](Bytes received) { queue.push(std::move(received)); });
    // A peer sends stops of a station that does not run, one frame per connection; each
    // connection is closed by the manager once it has received the frame.
    std::thread peer([port = server.port()] {
        for (std::size_t i = 0; i < kRequests; ++i) {
            auto c = TcpStream::connect({kLoopback, port}, 5000ms);
            c.sendAll(frame("RUN", -1, 5));
            c.receiveSome(1, 20000ms);
        }
    });
    const bool allHandled = QTest::qWaitFor([&] { return queue.handled() == kRequests; }, 60000);
    peer.join();

    ASSERT_TRUE(allHandled) << queue.handled() << " of " << kRequests << " acted on";
    EXPECT_EQ(sink.maxOpen, 1) << "a box opened inside another";
    EXPECT_EQ(sink.texts, std::vector<std::string>(kRequests, "第5号站关闭失败!"));
    EXPECT_EQ(queue.dropped(), 0u);
    EXPECT_TRUE(lines.shown.empty());
}

} // namespace
