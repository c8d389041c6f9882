// The link's sockets: the lines of a reply, also across reads, the reply acceptor on loopback, a
// peer outside the accepted set closed unread and logged once (in a network namespace of the
// test's own with a second address), and a start-up failure returned as the system's text.
#include "platform/file/file.h"
#include "platform/text/text.h"
#include "simulator/veldix/core/testing/veldix_fixture.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sched.h>
#include <sys/socket.h>

#include <chrono>
#include <cstdlib>
#include <thread>

namespace dcs::veldix {
namespace {

using namespace std::chrono_literals;
using testing::eventually;
using testing::LinkFixture;
using testing::ProgramFolder;

// The link's rules over the reads of one connection: a read whose first byte is zero is ignored
// when no line is begun, and ends the line begun otherwise; the error words are shown.
TEST(VeldixReplyLines, ReadRules)
{
    using namespace std::string_literals;
    const std::pair<std::vector<std::string>, std::vector<std::string>> cases[] = {
        {{"BEGIN\0x\0END\0"s}, {"x"}},
        {{"   \0"s}, {}},
        {{"\0abc\0"s}, {}},
        {{"a\0"s, "\0abc\0"s}, {"a"}},
        {{"ab"s, "\0cd\0"s}, {"ab", "cd"}},
        {{"BEGIN\0 a b \0WRITESNPERROR\0END"s}, {" a b ", "WRITESNPERROR"}},
        {{"tail without zero"s}, {"tail without zero"}},
        {{""s}, {}},
    };
    for (const auto& [reads, lines] : cases) {
        simulator::ReplyLineReader reader(kVeldixReplyRules);
        std::vector<std::string> got;
        for (const std::string& read : reads)
            for (std::string& line : reader.add(read))
                got.push_back(std::move(line));
        for (std::string& line : reader.finish())
            got.push_back(std::move(line));
        EXPECT_EQ(got, lines) << ::testing::PrintToString(reads);
    }
}

TEST(VeldixReplyAcceptor, LinesOfAControllerReachTheLog)
{
    ProgramFolder folder;
    LinkFixture f(folder);
    ASSERT_FALSE(f.link->OpenSockets());
    TcpStream s = TcpStream::connect({kLoopback, f.link->sockets().replyPort()}, 5000ms);
    using namespace std::string_literals;
    const std::string block = "BEGIN"s + '\0' + utf8ToGbk("DPU1站开始保存初始条件数据") + '\0' + "END" + '\0';
    ASSERT_TRUE(s.sendAll(asBytes(block)));
    EXPECT_TRUE(eventually([&] { return f.hasLogLine("DPU1站开始保存初始条件数据"); }));
    EXPECT_EQ(f.logLines().size(), 1u);
}

// A reply longer than one read (1000 bytes): the line that a read ends in the middle of is one
// line of the log, as every other.
TEST(VeldixReplyAcceptor, ALineAcrossTheEndOfAReadIsOneLine)
{
    ProgramFolder folder;
    LinkFixture f(folder);
    ASSERT_FALSE(f.link->OpenSockets());
    using namespace std::string_literals;
    std::string reply = "BEGIN"s + '\0';
    std::vector<std::string> lines;
    for (int i = 0; i < 100; ++i) {
        lines.push_back("DPU" + std::to_string(i) + "站保存初始条件 L04999");
        reply += utf8ToGbk(lines.back()) + '\0';
    }
    reply += "END"s + '\0';
    ASSERT_GT(reply.size(), 2 * simulator::ReplyLineReader::kReadBytes);
    TcpStream s = TcpStream::connect({kLoopback, f.link->sockets().replyPort()}, 5000ms);
    ASSERT_TRUE(s.sendAll(asBytes(reply)));
    ASSERT_TRUE(eventually([&] { return f.logLines().size() >= lines.size(); }));
    std::this_thread::sleep_for(100ms);
    EXPECT_EQ(f.logLines(), lines);
}

TEST(VeldixReplyAcceptor, PeerOutsideTheAcceptedSetIsClosedAndLoggedOnce)
{
    // A network namespace for this test: loopback and a second address 10.9.9.9.
    if (::unshare(CLONE_NEWNET) != 0 || std::system("ip link set lo up && ip addr add 10.9.9.9/32 dev lo") != 0)
        GTEST_SKIP() << "no network namespace here";
    ProgramFolder folder;
    LinkFixture f(folder, "10.1.2.3", "10.1.2.255");
    ASSERT_FALSE(f.link->OpenSockets());
    for (int i = 0; i < 2; ++i) {
        const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        ASSERT_GE(fd, 0);
        TcpStream s(fd);
        sockaddr_in from{};
        from.sin_family = AF_INET;
        from.sin_addr.s_addr = htonl(0x0A090909);
        ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&from), sizeof from), 0);
        sockaddr_in to{};
        to.sin_family = AF_INET;
        to.sin_port = htons(f.link->sockets().replyPort());
        to.sin_addr.s_addr = htonl(kLoopback);
        ASSERT_EQ(::connect(fd, reinterpret_cast<sockaddr*>(&to), sizeof to), 0);
        using namespace std::string_view_literals;
        s.sendAll(asBytes("BEGIN\0intruder\0END\0"sv));
        EXPECT_FALSE(s.receiveSome(16, 5000ms)) << "closed by the acceptor";
    }
    EXPECT_FALSE(f.hasLogLine("intruder"));
    EXPECT_EQ(f.logLines(), (std::vector<std::string>{"拒绝了来自10.9.9.9的回复连接(不是控制器主机)"}));
}

TEST(VeldixProgramSockets, PortTakenGivesTheSystemsText)
{
    ProgramFolder folder;
    UdpSocket taken = UdpSocket::bind(0);
    LinkFixture f(folder, "127.0.0.1", "127.0.0.1", ProgramPorts{taken.localPort(), 0, 6600});
    const auto failed = f.link->OpenSockets();
    ASSERT_TRUE(failed);
    EXPECT_NE(failed->find("Address already in use"), std::string::npos) << *failed;
    EXPECT_EQ(f.link->sockets().receivePort(), 0);
}

} // namespace
} // namespace dcs::veldix
