// The message lines gathered for the main thread: one call asked for per batch, the newest kept.
#include "simulator/messages/comm_line_batch.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace dcs::simulator {
namespace {

using Lines = std::vector<std::string>;

// Exercises the batch first from one thread, where each answer of add() can be foretold, then from
// four at once, where only the number of requests and the order within a thread are fixed.
TEST(CommLineBatch, TheFirstLineAfterATakeAsksForTheCallAndTheNewestAreKept)
{
    CommLineBatch batch(3);
    EXPECT_TRUE(batch.add("a"));
    for (const char* line : {"b", "c", "d", "e"})
        EXPECT_FALSE(batch.add(line)) << line;
    // The fourth and fifth lines pushed out "a" and "b".
    EXPECT_EQ(batch.take(), (Lines{"c", "d", "e"}));
    EXPECT_EQ(batch.take(), Lines{});
    EXPECT_TRUE(batch.add("f")) << "taken, even with nothing in it: the next line asks again";
    EXPECT_FALSE(batch.add("g"));
    EXPECT_EQ(batch.take(), (Lines{"f", "g"}));
}

TEST(CommLineBatch, LinesFromSeveralThreadsAskForOneCall)
{
    // Room for more than the 400 lines added, so none is dropped and the total can be checked
    // exactly.
    CommLineBatch batch(1000);
    std::atomic<int> asked{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < 100; ++i)
                if (batch.add(std::to_string(t) + "/" + std::to_string(i)))
                    ++asked;
        });
    for (auto& t : threads)
        t.join();
    // Nothing takes lines before the joins, so the pending flag stays set after the first add.
    EXPECT_EQ(asked, 1);
    const Lines lines = batch.take();
    ASSERT_EQ(lines.size(), 400u);
    // Each thread's lines in its own order.
    std::vector<int> next(4, 0);
    for (const std::string& line : lines) {
        // One digit is enough to tell the thread, as there are only four.
        const int t = line[0] - '0';
        EXPECT_EQ(line, std::to_string(t) + "/" + std::to_string(next[static_cast<std::size_t>(t)]++));
    }
}

} // namespace
} // namespace dcs::simulator
