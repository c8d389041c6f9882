// The waiting requests: taken in order, also from the loop of a box that a request's handling
// opened (no deeper), dropped oldest first beyond the bound with one log line for each run of
// drops while the window thread is busy, none after the stop.
#include "controller_tools/zalto/requests/request_queue.h"
#include "controller_tools/zalto/core/tests/zalto_fixture.h"

#include <gtest/gtest.h>

namespace {

using namespace dcs;
using namespace dcs::zalto;

class Queue : public ::testing::Test {
protected:
    std::vector<std::uint8_t> handled; // the first byte of each request acted on
    int wakes = 0;
    std::function<void(std::uint8_t)> whileHandling = [](std::uint8_t) {};
    fixture::RecordingLog lines;
    RequestQueue queue{[this](ByteView b) {
                           handled.push_back(b[0]);
                           whileHandling(b[0]);
                       },
                       [this](RequestQueue&) { ++wakes; }, lines};

    void pushNumbered(int from, int to)
    {
        for (int i = from; i <= to; ++i)
            queue.push(Bytes{static_cast<std::uint8_t>(i)});
    }
};

TEST_F(Queue, ABusyWindowThreadDropsTheOldestBeyondTheBound)
{
    static_assert(RequestQueue::kBound == 64);
    pushNumbered(1, 70);
    EXPECT_EQ(wakes, 70);
    EXPECT_EQ(queue.dropped(), 6u);
    ASSERT_EQ(lines.shownTexts(), (std::vector<std::string>{"Zalto: more than 64 remote requests wait while the "
                                                            "manager is busy; the oldest are dropped"}));
    queue.drain();
    std::vector<std::uint8_t> expected;
    for (int i = 7; i <= 70; ++i)
        expected.push_back(static_cast<std::uint8_t>(i));
    EXPECT_EQ(handled, expected);
    EXPECT_EQ(queue.handled(), 64u);
    EXPECT_EQ(queue.received(), 70u);

    // A later run of drops has its own line.
    pushNumbered(1, 65);
    EXPECT_EQ(lines.shown().size(), 2u);
}

TEST_F(Queue, ABoxOpenedWhileARequestIsActedOnServesTheRestFromItsLoop)
{
    // Request 1 shows a box, whose own loop drains the queue; request 2's handling would run a loop
    // inside that one, which serves nothing: one box deep at most.
    whileHandling = [this](std::uint8_t request) {
        if (request == 1) {
            queue.drain();
            EXPECT_EQ(handled, (std::vector<std::uint8_t>{1, 2, 3})) << "the rest served inside the box";
        } else if (request == 2) {
            queue.drain();
            EXPECT_EQ(handled.size(), 2u) << "a drain two boxes deep";
        }
    };
    pushNumbered(1, 3);
    queue.drain();
    EXPECT_EQ(handled, (std::vector<std::uint8_t>{1, 2, 3}));
    pushNumbered(4, 4);
    queue.drain();
    EXPECT_EQ(handled.back(), 4) << "the queue serves on after the box";
}

TEST_F(Queue, NothingIsActedOnAfterTheStop)
{
    pushNumbered(1, 3);
    queue.stop();
    queue.drain();
    queue.push(Bytes{4});
    queue.drain();
    EXPECT_TRUE(handled.empty());
}

} // namespace
