// The reply lines and Nexlo's reply listener: which lines are shown, also across reads; that only
// loopback and the controller address are heard; and the bound of connections served at once, with
// the lines of refused and idle connections.
#include "simulator/commands/reply_listener.h"
#include "platform/text/text.h"
#include "simulator/testing/port_holders.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <mutex>
#include <thread>

namespace dcs::simulator {
namespace {

using namespace std::chrono_literals;
using namespace std::string_literals;

TEST(ReplyLineReader, LinesAcrossReads)
{
    const std::string longest(ReplyLineReader::kMaxLineBytes, 'x');
    const ReplyLineRules veldix{.ignoreReadBeginningWithZero = true};
    const struct {
        const char* what;
        ReplyLineRules rules;
        std::vector<std::string> reads;
        std::vector<std::string> lines;
    } cases[] = {
        {"one read", kNexloReplyRules, {"BEGIN\0保存开始\0WRITEINIERROR\0   \0\0READSNPERROR\0END\0"s}, {"保存开始"}},
        {"a line in two reads is one line", kNexloReplyRules, {"BEGIN\0DPU1站 L"s, "04999\0END\0"s}, {"DPU1站 L04999"}},
        {"a GBK character in two reads", kNexloReplyRules, {"\xd6"s, "\xd0\0"s}, {"\xd6\xd0"}},
        {"BEGIN in two reads is not shown", kNexloReplyRules, {"BEG"s, "IN\0x\0"s}, {"x"}},
        {"a zero byte that begins a read ends the line begun", kNexloReplyRules, {"ab"s, "\0cd\0"s}, {"ab", "cd"}},
        {"the line begun when the connection ends", kNexloReplyRules, {"a\0b"s}, {"a", "b"}},
        {"a line without its zero byte is cut at its longest", kNexloReplyRules, {longest, "yz"s}, {longest, "yz"}},
        {"the error words shown", {}, {"WRITESNPERROR\0READINIERROR\0"s}, {"WRITESNPERROR", "READINIERROR"}},
        {"a read beginning with zero before any line is ignored whole",
         veldix,
         {"a\0"s, "\0b\0"s, "c"s, "\0d\0"s},
         {"a", "c", "d"}},
        {"nothing", kNexloReplyRules, {""s}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ReplyLineReader reader(c.rules);
        std::vector<std::string> lines;
        for (const std::string& read : c.reads)
            for (std::string& line : reader.add(read))
                lines.push_back(std::move(line));
        for (std::string& line : reader.finish())
            lines.push_back(std::move(line));
        EXPECT_EQ(lines, c.lines);
    }
}

ByteView bytes(std::string_view text) { return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()}; }

std::string port(const TcpStream& s) { return "127.0.0.1:" + std::to_string(s.localPort()); }

template <class... Args>
std::string format(const char* pattern, Args... args)
{
    char text[256];
    std::snprintf(text, sizeof text, pattern, args...);
    return text;
}

class NexloReplyListener : public ::testing::Test {
protected:
    NexloReplyListener() : ring(refresh)
    {
        ring.setTarget([this](int slot) {
            std::lock_guard l(m_mutex);
            m_posted.push_back(ring.slotText(slot));
        });
        addresses.update([](ControllerAddresses& a) { a.controllerAddress = "127.0.0.1"; });
    }
    ~NexloReplyListener() override
    {
        if (listener)
            listener->Stop();
        ring.clearTarget();
    }
    void start(ReplyPortLimits limits = {})
    {
        listener = std::make_unique<ReplyListener>(ring, addresses, limits);
        ASSERT_TRUE(listener->Start(0));
    }
    TcpStream send(std::uint32_t to, std::string_view text)
    {
        TcpStream s = TcpStream::connect({to, listener->port()}, 1000ms);
        s.sendAll(bytes(text));
        return s;
    }
    template <class F>
    bool eventually(F done, std::chrono::milliseconds limit = 10s)
    {
        const auto end = std::chrono::steady_clock::now() + limit;
        while (!done())
            if (std::chrono::steady_clock::now() > end)
                return false;
            else
                std::this_thread::sleep_for(10ms);
        return true;
    }
    bool eventuallyPosted(std::size_t n)
    {
        return eventually([&] { return posted().size() >= n; });
    }
    std::vector<std::string> posted()
    {
        std::lock_guard l(m_mutex);
        return m_posted;
    }
    bool hasLine(const std::string& line)
    {
        const auto all = posted();
        return std::find(all.begin(), all.end(), line) != all.end();
    }

    std::atomic<bool> refresh{true};
    CommMessageRing ring;
    AddressBook addresses;
    std::unique_ptr<ReplyListener> listener;

private:
    std::mutex m_mutex;
    std::vector<std::string> m_posted;
};

TEST_F(NexloReplyListener, LinesFromLoopbackReachTheMessageList)
{
    start();
    send(kLoopback, utf8ToGbk("BEGIN\0"s + "2站保存初始条件1开始" + "\0READINIERROR\0END\0"s));
    ASSERT_TRUE(eventuallyPosted(1));
    std::this_thread::sleep_for(100ms);
    EXPECT_EQ(posted(), (std::vector<std::string>{"2站保存初始条件1开始"}));
}

// A reply longer than one read (1000 bytes): the line that the read ends in the middle of is one
// line in the list, as every other.
TEST_F(NexloReplyListener, ALineAcrossTheEndOfARead)
{
    start();
    std::string reply = "BEGIN"s + '\0';
    std::vector<std::string> lines;
    for (int i = 0; i < 60; ++i) {
        char line[40];
        std::snprintf(line, sizeof line, "DPU1 line %02d of the reply, L04999 ...", i);
        lines.push_back(line);
        reply += utf8ToGbk(line) + '\0';
    }
    reply += "END"s + '\0';
    ASSERT_GT(reply.size(), 2 * ReplyLineReader::kReadBytes);
    send(kLoopback, reply);
    ASSERT_TRUE(eventuallyPosted(lines.size()));
    std::this_thread::sleep_for(100ms);
    EXPECT_EQ(posted(), lines);
}

// A connection from this host's own network address is another host's as far as the listener
// knows: not heard until that address is the controller address.
TEST_F(NexloReplyListener, OtherHostsAreNotHeard)
{
    const auto local = localIPv4Addresses();
    std::optional<std::uint32_t> own;
    for (const std::uint32_t a : local.value_or(std::vector<std::uint32_t>{}))
        if ((a >> 24) != 127)
            own = a;
    if (!own)
        GTEST_SKIP() << "this host has no address but loopback";
    start();
    using namespace std::string_view_literals;
    send(*own, "foreign line\0"sv);
    std::this_thread::sleep_for(300ms);
    EXPECT_TRUE(posted().empty());

    addresses.update([&](ControllerAddresses& a) { a.controllerAddress = dottedAddress(*own); });
    send(*own, "controller line\0"sv);
    ASSERT_TRUE(eventuallyPosted(1));
    EXPECT_EQ(posted(), (std::vector<std::string>{"controller line"}));
}

// Idle holders beyond the bound: two are served (a thread each), one waits for a place and is
// refused when its wait is over, the rest are refused as they come, each with a line that says
// from where. A reply that then comes waits, gets no place either, and its lines follow its
// refusal line: none of them is lost.
TEST_F(NexloReplyListener, IdleHoldersBeyondTheBoundAreRefusedAndAReplyIsStillShown)
{
    start({.connections = {.places = 2, .waiting = 1, .placeWait = 300ms}, .idle = 60s});
    const std::size_t threadsBefore = testing::threadCount();
    std::vector<TcpStream> holders = testing::holdPort(listener->port(), 6);
    std::vector<std::string> refusals;
    for (std::size_t i = 3; i < holders.size(); ++i)
        refusals.push_back(format(kReplyRefusedFullText, port(holders[i]).c_str(), std::size_t{2}, std::size_t{1}));
    refusals.push_back(format(kReplyRefusedNoPlaceText, port(holders[2]).c_str(), std::size_t{2}, "0.3"));
    ASSERT_TRUE(eventually([&] { return posted().size() >= refusals.size(); })) << ::testing::PrintToString(posted());
    EXPECT_THAT(posted(), ::testing::UnorderedElementsAreArray(refusals));
    EXPECT_LE(testing::threadCount(), threadsBefore + 2) << "a thread for each place, none for the others";
    std::vector<TcpStream> refused;
    for (std::size_t i = 2; i < holders.size(); ++i)
        refused.push_back(std::move(holders[i]));
    EXPECT_EQ(testing::closedByThePort(refused, 5s), refused.size());

    TcpStream reply = send(kLoopback, utf8ToGbk("BEGIN\0"s + "DPU2站回退完成" + "\0END\0"s));
    const std::vector<std::string> shown = {
        format(kReplyRefusedNoPlaceText, port(reply).c_str(), std::size_t{2}, "0.3") +
            format(kReplyRefusedLinesText, std::size_t{1}),
        "DPU2站回退完成"};
    ASSERT_TRUE(eventually([&] { return posted().size() >= refusals.size() + 2; }));
    const std::vector<std::string> all = posted();
    EXPECT_EQ(std::vector<std::string>(all.begin() + static_cast<long>(refusals.size()), all.end()), shown);
    EXPECT_LE(testing::threadCount(), threadsBefore + 2);
}

// A refused reply longer than is read of it (64 KiB): the lines read are shown whole, the line the
// reading ended in is left out with the rest, and the refusal line says so.
TEST_F(NexloReplyListener, ARefusedReplyLongerThanIsReadShowsWholeLinesAndSaysTheRestIsUnread)
{
    start({.connections = {.places = 1, .waiting = 1, .placeWait = 300ms}, .idle = 60s});
    std::vector<TcpStream> holder = testing::holdPort(listener->port(), 1);
    std::vector<std::string> sent;
    std::string reply = "BEGIN"s + '\0';
    for (int i = 0; reply.size() < 80 * 1024; ++i) {
        char line[48];
        std::snprintf(line, sizeof line, "DPU1 line %04d of a long reply .............", i);
        sent.push_back(line);
        reply += std::string(line) + '\0';
    }
    TcpStream long_ = send(kLoopback, reply);
    ASSERT_TRUE(eventuallyPosted(1));
    // The refusal line says how many lines follow it.
    const std::string refusal = posted().front();
    const std::string first = "收到的前";
    const auto at = refusal.find(first);
    ASSERT_NE(at, std::string::npos) << refusal;
    const std::size_t shown = std::stoul(refusal.substr(at + first.size()));
    ASSERT_TRUE(eventuallyPosted(1 + shown));
    std::this_thread::sleep_for(100ms);
    const std::vector<std::string> all = posted();
    ASSERT_EQ(all.size(), 1 + shown);
    EXPECT_GT(shown, 1000u);
    EXPECT_LT(shown, sent.size());
    EXPECT_EQ(all.front(), format(kReplyRefusedNoPlaceText, port(long_).c_str(), std::size_t{1}, "0.3") +
                               format(kReplyRefusedFirstLinesText, shown));
    for (std::size_t i = 0; i < shown && i < sent.size(); ++i)
        ASSERT_EQ(all[i + 1], sent[i]) << "line " << i;
}

// A connection that ends no line for the idle time is closed, also one that drips bytes, and its
// place goes to the reply that waits for it; a reply that keeps sending lines keeps its place.
TEST_F(NexloReplyListener, AnIdleConnectionIsClosedAndALineAfterLineReplyIsNot)
{
    start({.connections = {.places = 2, .waiting = 4, .placeWait = 60s}, .idle = 2s});
    std::vector<TcpStream> closed = testing::holdPort(listener->port(), 1);
    closed.push_back(send(kLoopback, "BEGIN\0"s));
    TcpStream& dripping = closed.back();
    send(kLoopback, "waited for a place\0"s);
    // One byte every 200 ms, and never the end of a line.
    for (int i = 0; i < 15 && testing::closedByThePort(closed, 0ms) < 2; ++i) {
        dripping.sendAll(bytes("x"));
        std::this_thread::sleep_for(200ms);
    }
    EXPECT_EQ(testing::closedByThePort(closed, 10s), 2u);
    EXPECT_TRUE(hasLine(format(kReplyIdleText, port(closed[0]).c_str(), "2"))) << ::testing::PrintToString(posted());
    EXPECT_TRUE(hasLine(format(kReplyIdleText, port(dripping).c_str(), "2")));
    EXPECT_TRUE(eventually([&] { return hasLine("waited for a place"); }));

    // One line every 200 ms, longer than the idle time in all.
    TcpStream talking = send(kLoopback, "BEGIN\0"s);
    std::vector<std::string> lines;
    for (int i = 0; i < 15; ++i) {
        lines.push_back("line " + std::to_string(i));
        talking.sendAll(bytes(lines.back() + '\0'));
        std::this_thread::sleep_for(200ms);
    }
    ASSERT_TRUE(eventually([&] { return hasLine(lines.back()); }));
    EXPECT_FALSE(hasLine(format(kReplyIdleText, port(talking).c_str(), "2")));
    EXPECT_EQ(talking.receiveAvailable(16, 0ms).state, TcpStream::Received::State::Timeout) << "still open";
}

} // namespace
} // namespace dcs::simulator
