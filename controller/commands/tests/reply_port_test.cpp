// Reply lines reach a listener on the system's reply port 7906.
#include "controller/commands/reply_channel.h"
#include "platform/text/text.h"

#include <gtest/gtest.h>

using namespace dcs::controller;
using namespace std::chrono_literals;

namespace {

// Everything one connection carries until the sender closes it, cut at the zero bytes.
std::vector<std::string> receiveLines(dcs::TcpListener& listener)
{
    auto c = listener.accept(3000ms);
    EXPECT_TRUE(c) << "no reply connection";
    if (!c)
        return {};
    std::string all;
    while (auto part = c->receiveSome(1024, 3000ms)) {
        if (part->empty())
            break; // timeout
        all.append(part->begin(), part->end());
    }
    std::vector<std::string> lines;
    std::size_t at = 0;
    for (std::size_t z; (z = all.find('\0', at)) != std::string::npos; at = z + 1)
        lines.push_back(all.substr(at, z - at));
    EXPECT_EQ(at, all.size()) << "every line ends with its zero byte";
    return lines;
}

TEST(ReplyPort, EmptyBatchCarriesTheSuccessLine)
{
    auto listener = dcs::TcpListener::listen(kReplyPort, dcs::kLoopback);
    ReplyChannel replies("127.0.0.1");
    replies.send({"BEGIN", "END"});
    const auto lines = receiveLines(listener);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "BEGIN");
    EXPECT_EQ(lines[1], "\xB6\xC1\xC8\xA1\xB2\xD9\xD7\xF7\xB3\xC9\xB9\xA6\xCD\xEA\xB3\xC9!") << "GBK";
    EXPECT_EQ(lines[2], "END");

    replies.send({"BEGIN", "删除/x/Snap_1Node_2SN.simsnp出错!", "READSNPERROR", "END"});
    const auto second = receiveLines(listener);
    ASSERT_EQ(second.size(), 4u);
    EXPECT_EQ(second[1], dcs::utf8ToGbk("删除/x/Snap_1Node_2SN.simsnp出错!"));
    EXPECT_EQ(second[2], "READSNPERROR");
}

TEST(ReplyPort, UnreachableHostDropsTheBatch)
{
    ReplyChannel replies("127.0.0.1"); // nobody listens on 7906 now
    replies.send({"BEGIN", "x", "END"});
    ASSERT_TRUE(replies.waitIdle(5000ms)) << "the batch is given up after its connection attempts";
    // The dropped batch is gone for good: the listener that comes later gets the next batch only.
    auto listener = dcs::TcpListener::listen(kReplyPort, dcs::kLoopback);
    replies.send({"BEGIN", "y", "END"});
    const auto lines = receiveLines(listener);
    EXPECT_EQ(lines, (std::vector<std::string>{"BEGIN", "y", "END"}));
    EXPECT_FALSE(listener.accept(300ms)) << "no further connection";
}

} // namespace
