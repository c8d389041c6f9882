// The waiting requests: held while a box is open, dropped oldest first beyond the bound with one
// log line for each run of drops, taken in order when the box closes, none after the stop.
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

TEST_F(Queue, AnOpenBoxHoldsTheRequestsAndDropsTheOldestBeyondTheBound)
{
    static_assert(RequestQueue::kBound == 64);
    queue.boxOpened();
    pushNumbered(1, 70);
    EXPECT_EQ(wakes, 70);
    queue.drain();
    EXPECT_TRUE(handled.empty()) << "nothing is acted on while the box is open";
    EXPECT_EQ(queue.dropped(), 6u);
    ASSERT_EQ(lines.shownTexts(), (std::vector<std::string>{
                                      "Zalto: more than 64 remote requests wait for a message box to close; "
                                      "the oldest are dropped"}));

    queue.boxClosed();
    EXPECT_EQ(wakes, 71) << "the closed box wakes the window thread";
    queue.drain();
    std::vector<std::uint8_t> expected;
    for (int i = 7; i <= 70; ++i)
        expected.push_back(static_cast<std::uint8_t>(i));
    EXPECT_EQ(handled, expected);
    EXPECT_EQ(queue.handled(), 64u);
    EXPECT_EQ(queue.received(), 70u);

    // A later run of drops has its own line.
    queue.boxOpened();
    pushNumbered(1, 65);
    EXPECT_EQ(lines.shown.size(), 2u);
}

TEST_F(Queue, ABoxOpenedWhileARequestIsActedOnHoldsTheRestUntilItCloses)
{
    // Request 1 shows a box, inside whose own loop the window thread is asked to drain again.
    whileHandling = [this](std::uint8_t request) {
        if (request != 1)
            return;
        queue.boxOpened();
        queue.drain();
        EXPECT_EQ(handled.size(), 1u) << "a second request acted on inside the box";
        queue.boxClosed();
    };
    pushNumbered(1, 3);
    queue.drain();
    EXPECT_EQ(handled, (std::vector<std::uint8_t>{1, 2, 3}));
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
