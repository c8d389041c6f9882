// The communication message ring and the list that takes its lines.
#include "simulator/messages/comm_info_list.h"
#include "simulator/messages/comm_message_ring.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

namespace dcs::simulator {
namespace {

// Records the slot indexes a ring posts, standing in for the target window in the ring tests
// below. The function it hands out captures this object, so it must outlive every post made
// through it. The ring tests compare the recorded indexes with the texts left in the slots; the
// list tests at the end feed CommInfoList directly, without a ring.
struct Posted {
    std::mutex mutex;
    std::vector<int> slots;
    CommMessageRing::PostFunction function()
    {
        return [this](int slot) {
            std::lock_guard lock(mutex);
            slots.push_back(slot);
        };
    }
};

TEST(NexloCommMessageRing, DropsLinesWithoutTargetOrWithDynamicRefreshOff)
{
    std::atomic<bool> refresh{true};
    CommMessageRing ring(refresh);
    EXPECT_FALSE(ring.PostCommMessage("no window yet"));

    Posted posted;
    ring.setTarget(posted.function());
    // The ring holds a reference to this flag, so the change counts from the next post.
    refresh = false;
    EXPECT_FALSE(ring.PostCommMessage("refresh off"));
    EXPECT_TRUE(posted.slots.empty());

    refresh = true;
    EXPECT_TRUE(ring.PostCommMessage("taken"));
    EXPECT_TRUE(ReportSocketError(ring, ECONNREFUSED));
    // The ring advances before it writes, so "taken" went to slot 1 and this text to slot 2; the
    // refused posts used up no slot.
    EXPECT_EQ(ring.slotText(2), "Connection refused");
    ring.clearTarget();
    EXPECT_FALSE(ring.PostCommMessage("frame closing"));
    EXPECT_EQ(posted.slots, (std::vector<int>{1, 2}));
}

TEST(NexloCommMessageRing, SlotsRunFromOneTo498ThenWrapToZeroAndResetAtStart)
{
    std::atomic<bool> refresh{true};
    CommMessageRing ring(refresh);
    Posted posted;
    ring.setTarget(posted.function());
    for (int i = 0; i < 500; ++i)
        ring.PostCommMessage("line " + std::to_string(i));
    ASSERT_EQ(posted.slots.size(), 500u);
    EXPECT_EQ(posted.slots[0], 1);
    EXPECT_EQ(posted.slots[497], 498);
    EXPECT_EQ(posted.slots[498], 0);
    EXPECT_EQ(posted.slots[499], 1);
    EXPECT_EQ(ring.slotText(0), "line 498");
    EXPECT_EQ(ring.slotText(1), "line 499");
    // 499 and -1 lie just outside the ring on either side.
    EXPECT_EQ(ring.slotText(499), "");
    EXPECT_EQ(ring.slotText(-1), "");

    // The last post used slot 1, so without the reset the next would go to slot 2.
    ring.reset();
    ring.PostCommMessage("after start");
    EXPECT_EQ(posted.slots.back(), 1);
}

TEST(NexloCommMessageRing, CutsTextsTo199GbkBytesBetweenCharacters)
{
    std::atomic<bool> refresh{true};
    CommMessageRing ring(refresh);
    Posted posted;
    ring.setTarget(posted.function());

    ring.PostCommMessage(std::string(250, 'x'));
    EXPECT_EQ(ring.slotText(posted.slots.back()), std::string(199, 'x'));

    // 100 characters of two GBK bytes each: 99 fit.
    std::string chinese;
    for (int i = 0; i < 100; ++i)
        chinese += "站";
    ring.PostCommMessage(chinese);
    // The limit counts GBK bytes, 99 * 2 = 198, but the slot holds UTF-8, where this character
    // takes three bytes.
    EXPECT_EQ(ring.slotText(posted.slots.back()), chinese.substr(0, 99 * 3));

    // One ASCII letter first: 1 + 99 * 2 = 199 bytes.
    ring.PostCommMessage("a" + chinese);
    EXPECT_EQ(ring.slotText(posted.slots.back()), "a" + chinese.substr(0, 99 * 3));
}

TEST(NexloCommMessageRing, ThreadsPostingAtOnceEachGetTheirOwnSlot)
{
    std::atomic<bool> refresh{true};
    CommMessageRing ring(refresh);
    Posted posted;
    ring.setTarget(posted.function());
    constexpr int kThreads = 8;
    // The 8 * 499 * 4 = 15968 posts go round the ring 32 times in all, so two threads given the
    // same slot would upset the even count.
    constexpr int kRounds = 4; // each slot is taken exactly kThreads * kRounds times
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&ring] {
            for (int i = 0; i < CommMessageRing::kSlotCount * kRounds; ++i)
                ring.PostCommMessage("x");
        });
    for (auto& t : threads)
        t.join();
    std::map<int, int> uses;
    // Read without the lock, as the posting threads have been joined.
    for (int s : posted.slots)
        ++uses[s];
    ASSERT_EQ(uses.size(), static_cast<std::size_t>(CommMessageRing::kSlotCount));
    for (const auto& [slot, n] : uses)
        EXPECT_EQ(n, kThreads * kRounds) << slot;
}

TEST(NexloCommInfoList, KeepsTheLast500LinesOfAVisibleDialog)
{
    CommInfoList list;
    list.OnCommMessages({});
    EXPECT_FALSE(list.exists()) << "no lines: no dialog";
    list.OnCommMessages({"first"});
    EXPECT_TRUE(list.exists());
    EXPECT_TRUE(list.visible());
    // With "first" this makes 501 lines, one over the limit, so "first" drops out.
    for (int i = 2; i <= 501; ++i)
        list.OnCommMessages({"line " + std::to_string(i)});
    ASSERT_EQ(list.lines().size(), 500u);
    EXPECT_EQ(list.lines().front(), "line 2");
    EXPECT_EQ(list.lines().back(), "line 501");
    EXPECT_EQ(list.selected(), 499);
    EXPECT_EQ(list.appended(), 501u);

    // Lines that come together: as one by one.
    std::vector<std::string> burst;
    for (int i = 0; i < 600; ++i)
        burst.push_back("burst " + std::to_string(i));
    list.OnCommMessages({"a", "b"});
    EXPECT_EQ(list.lines().front(), "line 4");
    EXPECT_EQ(list.lines().back(), "b");
    // A burst longer than the list replaces it whole: the first 100 of its 600 lines are gone
    // again by the end of the call.
    list.OnCommMessages(burst);
    ASSERT_EQ(list.lines().size(), 500u);
    EXPECT_EQ(list.lines().front(), "burst 100");
    EXPECT_EQ(list.lines().back(), "burst 599");
    EXPECT_EQ(list.selected(), 499);
    // Counts lines that have since dropped out too: 501 + 2 + 600.
    EXPECT_EQ(list.appended(), 1103u);
}

TEST(NexloCommInfoList, LinesPostedWhileHiddenAreDropped)
{
    CommInfoList list;
    list.OnCommMessages({"shown"});
    // The first lines already made the list visible, so this toggle hides it.
    list.OnToggleCommand();
    EXPECT_FALSE(list.visible());
    list.OnCommMessages({"while hidden", "and this"});
    list.OnToggleCommand();
    list.OnCommMessages({"shown again"});
    list.OnClose();
    // The closed list still exists, so new lines do not bring it back as they would create a
    // missing one.
    list.OnCommMessages({"after close"});
    EXPECT_EQ(list.lines(), (std::deque<std::string>{"shown", "shown again"}));
    // Only "shown" and "shown again" count; the three dropped lines do not.
    EXPECT_EQ(list.appended(), 2u);
    EXPECT_TRUE(list.exists());
    list.ShowAtExchangeStart();
    EXPECT_TRUE(list.visible());
    EXPECT_FALSE(CommInfoList::toggleCommandEnabled(false));
}

} // namespace
} // namespace dcs::simulator
