// The request server's receive and the pieces of its trend and alarm replies, over socket pairs.
#include "history/server/history_server.h"

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <thread>

using namespace dcs;
using namespace dcs::history;
using namespace std::chrono_literals;

namespace {

// Two connected sockets: [0] the server's end, [1] the requester's.
std::pair<TcpStream, TcpStream> socketPair(int type)
{
    int fds[2];
    if (::socketpair(AF_UNIX, type, 0, fds) != 0)
        throw std::runtime_error("socketpair");
    return {TcpStream(fds[0]), TcpStream(fds[1])};
}

// The announced count and the pairs really sent are set apart, so a frame can promise more than it
// carries. hr5(2, 2) is 3 + 4 + 4 + 2 x 8 = 27 bytes, its pairs numbered from 1.
Bytes hr5(std::int32_t count, std::size_t pairsSent)
{
    Bytes b = {'H', 'R', '5'};
    auto put = [&b](std::int32_t v) {
        const std::size_t at = b.size();
        b.resize(at + 4);
        storeLE<std::int32_t>(b.data() + at, v);
    };
    put(1700000000);
    put(count);
    for (std::size_t i = 0; i < pairsSent; ++i) {
        put(0);
        put(static_cast<std::int32_t>(i + 1));
    }
    return b;
}

} // namespace

TEST(HistoryServerReceive, AssemblesARequestSentInPartsAndRefusesWhatCannotBeOne)
{
    {
        auto [server, client] = socketPair(SOCK_STREAM);
        const Bytes frame = hr5(2, 2);
        // Five bytes cut the frame two bytes into the word after the letters, so the receive has
        // to join a field split between two reads. The pause makes it likely that the parts arrive
        // apart.
        std::thread sender([&client, &frame] {
            client.sendAll(ByteView(frame).first(5));
            std::this_thread::sleep_for(50ms);
            client.sendAll(ByteView(frame).subspan(5));
        });
        std::string why;
        const auto r = HistoryServer::ReceiveRequest(server, 5000ms, why);
        // Joined before the first ASSERT: a failing one returns from the test, and destroying a
        // thread that is still joinable ends the whole process.
        sender.join();
        ASSERT_TRUE(r) << why;
        EXPECT_EQ(r->command, protocol::HistoryCommand::HR5);
        EXPECT_EQ(r->points.size(), 2u);
        EXPECT_EQ(r->points[1].number, 2);
    }
    struct Case {
        const char* name;
        Bytes sent;
        const char* why;
    };
    Bytes hr1 = {'H', 'R', '1'};
    // Three letters and seven zeroed words, 31 bytes; the count is the last word, at offset 27.
    hr1.resize(3 + 4 * 7, 0);
    storeLE<std::int32_t>(hr1.data() + 3 + 4 * 6, 9); // nine pairs announced
    const std::vector<Case> cases = {
        {"unknown command", {'H', 'R', 'X', 0, 0, 0, 0}, "refused"},
        {"HR1 with nine pairs", hr1, "refused"},
        {"HR5 announcing more pairs than arrive", hr5(3, 1), "closed after 19 bytes"},
        {"a negative count", hr5(-1, 0), "refused"},
    };
    for (const Case& c : cases) {
        auto [server, client] = socketPair(SOCK_STREAM);
        client.sendAll(c.sent);
        // The close ends the stream, so a receive still waiting for pairs fails at once and not
        // after 5 s. hr5(3, 1) has sent 3 + 8 + 8 = 19 bytes by then, the number the message has
        // to give.
        client.close();
        std::string why;
        EXPECT_FALSE(HistoryServer::ReceiveRequest(server, 5000ms, why)) << c.name;
        EXPECT_NE(why.find(c.why), std::string::npos) << c.name << ": " << why;
    }
}

TEST(HistoryServerReceive, ARequesterThatSendsNothingCostsTheTimeOutOnly)
{
    auto [server, client] = socketPair(SOCK_STREAM);
    const auto begin = std::chrono::steady_clock::now();
    std::string why;
    EXPECT_FALSE(HistoryServer::ReceiveRequest(server, 300ms, why));
    const auto took = std::chrono::steady_clock::now() - begin;
    // Ten milliseconds of slack below the time-out; the upper bound is loose, so a slow machine
    // still passes.
    EXPECT_GE(took, 290ms);
    EXPECT_LT(took, 30s);
    EXPECT_NE(why.find("within 300 ms"), std::string::npos) << why;
}

TEST(HistoryServerReply, ATwoPointTrendBodyGoesOutAsTheLengthWordFourPiecesAndTheRest)
{
    // Record boundaries survive on a sequenced-packet pair: every send is one read.
    auto [server, client] = socketPair(SOCK_SEQPACKET);
    Bytes body(4807);
    for (std::size_t i = 0; i < body.size(); ++i)
        body[i] = static_cast<std::uint8_t>(i * 7);
    ASSERT_TRUE(sendHistoryBody(server, body, 2000ms));
    // With the server's end closed, the loop below stops at the end of the data instead of waiting
    // for more.
    server.close();
    std::vector<std::size_t> reads;
    Bytes got;
    for (;;) {
        auto part = client.receiveSome(65536, 2000ms);
        if (!part || part->empty())
            break;
        reads.push_back(part->size());
        got.insert(got.end(), part->begin(), part->end());
    }
    // Four pieces take 4 x 1024 = 4096 bytes of the body, which leaves 4807 - 4096 = 711 for the
    // last send.
    EXPECT_EQ(reads, (std::vector<std::size_t>{4, 1024, 1024, 1024, 1024, 711}));
    ASSERT_EQ(got.size(), 4u + 4807u);
    EXPECT_EQ(loadLE<std::int32_t>(got.data()), 4807);
    EXPECT_TRUE(std::equal(body.begin(), body.end(), got.begin() + 4));
}
