// Window messages between two processes: a helper program owns a class and posts back what it gets.
#include "platform/ipc/testing/scratch_session.h"
#include "platform/ipc/window_socket.h"
#include "platform/process/process.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include <poll.h>

using namespace dcs;
using namespace dcs::ipc;
using namespace std::chrono_literals;

namespace {

// receive() does not block, so poll supplies the waiting. A timeout and a failed poll both give
// nullopt, and so does a datagram that receive() rejects.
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
    // The class for the answers is taken before the helper starts, so it is there whenever the
    // helper posts back.
    WindowClass reply("TestReply");
    auto echo = ChildProcess::start(ipctest::helperProgram("ipc_window_echo").string(), {"EchoWnd", "TestReply"});
    // The helper takes its class some time after it starts; a post before that would return false.
    ASSERT_TRUE(ipctest::waitFor([] { return windowExists("EchoWnd"); }, 5000ms));

    const WindowMessage registered{"NSGetData", 7, -9, {}};
    // 300 bytes stepping by 7 modulo 256 run through every byte value, zero included, so data
    // treated as a C string would be cut and fail the comparison.
    Bytes record(300);
    for (std::size_t i = 0; i < record.size(); ++i)
        record[i] = static_cast<std::uint8_t>(i * 7);
    const auto copyData = copyDataMessage(copyDataTag("FR77"), record);

    ASSERT_TRUE(postMessage("EchoWnd", registered));
    ASSERT_TRUE(postMessage("EchoWnd", copyData));
    EXPECT_EQ(receiveWithin(reply, 5000ms), registered);
    EXPECT_EQ(receiveWithin(reply, 5000ms), copyData);

    ASSERT_TRUE(postMessage("EchoWnd", {"quit", 0, 0, {}}));
    // An exit status of 0 shows that the helper ended by itself on "quit"; its class must be gone
    // by then.
    EXPECT_EQ(echo.wait(5000ms), 0);
    EXPECT_FALSE(windowExists("EchoWnd"));
}

// A prefix that would put sockets and locks outside the runtime folder ends the program as it
// starts, before it takes a window, with the reason on standard error.
TEST(WindowProcess, APrefixThatNamesNothingEndsTheProgramAtItsStart)
{
    ipctest::ScratchSession session;
    const auto err = session.dir() / "err.txt";
    for (const std::string prefix : {"a/b_", ".."}) {
        SCOPED_TRACE(prefix);
        // exec puts the helper in the shell's place, so the status waited for and a terminate()
        // concern the helper itself. The redirection empties err.txt in each round, so no text of
        // the round before is read.
        const std::string echoCommand = "exec '" + ipctest::helperProgram("ipc_window_echo").string() +
                                        "' EchoWnd TestReply 2> '" + err.string() + "'";
        auto echo = ChildProcess::start("/bin/sh", {"-c", echoCommand}, {"DCS_SHM_PREFIX=" + prefix});
        const auto status = echo.wait(5000ms);
        // No status means that the helper still runs after five seconds. It is ended here so that
        // it does not outlive the test, and the empty status then fails the check below.
        if (!status)
            echo.terminate(1000ms);
        EXPECT_EQ(status, 1);
        std::ifstream in(err);
        std::stringstream text;
        text << in.rdbuf();
        EXPECT_EQ(text.str().rfind("ipc_window_echo: DCS_SHM_PREFIX \"" + prefix + "\" cannot be used: ", 0), 0u)
            << text.str();
        for (const auto& entry : std::filesystem::directory_iterator(session.dir()))
            EXPECT_EQ(entry.path().filename(), "err.txt") << "nothing made in the runtime folder";
    }
}

} // namespace
