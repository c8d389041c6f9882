// The reply line listener: which pieces of a block are shown, and that only loopback and the
// controller address are heard.
#include "simulator/commands/reply_listener.h"
#include "platform/text/text.h"

#include <gtest/gtest.h>

#include <mutex>
#include <thread>

namespace dcs::simulator {
namespace {

using namespace std::chrono_literals;

TEST(NexloReplyLines, OperatorLinesOnly)
{
    using namespace std::string_view_literals;
    EXPECT_EQ(ReplyLinesOf("BEGIN\0保存开始\0WRITEINIERROR\0   \0\0READSNPERROR\0END\0"sv),
              (std::vector<std::string>{"保存开始"}));
    // A block need not end with NUL; a line that goes on in the next block is two lines.
    EXPECT_EQ(ReplyLinesOf("BEGI"sv), (std::vector<std::string>{"BEGI"}));
    EXPECT_EQ(ReplyLinesOf("a\0b"sv), (std::vector<std::string>{"a", "b"}));
    EXPECT_TRUE(ReplyLinesOf(""sv).empty());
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
        listener.Stop();
        ring.clearTarget();
    }
    void send(std::uint32_t to, std::string_view text)
    {
        TcpStream s = TcpStream::connect({to, listener.port()}, 1000ms);
        s.sendAll(ByteView(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
    }
    bool eventuallyPosted(std::size_t n)
    {
        for (int i = 0; i < 200; ++i) {
            if (posted().size() >= n)
                return true;
            std::this_thread::sleep_for(10ms);
        }
        return false;
    }
    std::vector<std::string> posted()
    {
        std::lock_guard l(m_mutex);
        return m_posted;
    }

    std::atomic<bool> refresh{true};
    CommMessageRing ring;
    AddressBook addresses;
    ReplyListener listener{ring, addresses};

private:
    std::mutex m_mutex;
    std::vector<std::string> m_posted;
};

TEST_F(NexloReplyListener, LinesFromLoopbackReachTheMessageList)
{
    ASSERT_TRUE(listener.Start(0));
    using namespace std::string_literals;
    send(kLoopback, utf8ToGbk("BEGIN\0"s + "2站保存初始条件1开始" + "\0READINIERROR\0END\0"s));
    ASSERT_TRUE(eventuallyPosted(1));
    std::this_thread::sleep_for(100ms);
    EXPECT_EQ(posted(), (std::vector<std::string>{"2站保存初始条件1开始"}));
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
    ASSERT_TRUE(listener.Start(0));
    using namespace std::string_view_literals;
    send(*own, "foreign line\0"sv);
    std::this_thread::sleep_for(300ms);
    EXPECT_TRUE(posted().empty());

    addresses.update([&](ControllerAddresses& a) { a.controllerAddress = dottedAddress(*own); });
    send(*own, "controller line\0"sv);
    ASSERT_TRUE(eventuallyPosted(1));
    EXPECT_EQ(posted(), (std::vector<std::string>{"controller line"}));
}

} // namespace
} // namespace dcs::simulator
