// Window messages between two processes: a helper program owns a class and posts back what it gets.
#include "platform/ipc/testing/scratch_session.h"
#include "platform/ipc/window_socket.h"
#include "platform/process/process.h"

#include <gtest/gtest.h>

#include <poll.h>

using namespace dcs;
using namespace dcs::ipc;
using namespace std::chrono_literals;

namespace {

std::optional<WindowMessage> receiveWithin(WindowClass& own, std::chrono::milliseconds timeout)
{
    pollfd p{own.fd(), POLLIN, 0};
    if (::poll(&p, 1, static_cast<int>(timeout.count())) <= 0)
        return std::nullopt;
    return own.receive();
}

TEST(WindowProcess, FindPostAndCopyDataRoundTrip)
{
    ipctest::ScratchSession session;
    WindowClass reply("TestReply");
    auto echo = ChildProcess::start(ipctest::helperProgram("ipc_window_echo").string(), {"EchoWnd", "TestReply"});
    ASSERT_TRUE(ipctest::waitFor([] { return windowExists("EchoWnd"); }, 5000ms));

    const WindowMessage registered{"NSGetData", 7, -9, {}};
    Bytes record(300);
    for (std::size_t i = 0; i < record.size(); ++i)
        record[i] = static_cast<std::uint8_t>(i * 7);
    const auto copyData = copyDataMessage(copyDataTag("FR77"), record);

    ASSERT_TRUE(postMessage("EchoWnd", registered));
    ASSERT_TRUE(postMessage("EchoWnd", copyData));
    EXPECT_EQ(receiveWithin(reply, 5000ms), registered);
    EXPECT_EQ(receiveWithin(reply, 5000ms), copyData);

    ASSERT_TRUE(postMessage("EchoWnd", {"quit", 0, 0, {}}));
    EXPECT_EQ(echo.wait(5000ms), 0);
    EXPECT_FALSE(windowExists("EchoWnd"));
}

} // namespace
