// Refusal lines at a bounded rate: what is written, when, and the counts of those held back, on a
// clock of the test.
#include "platform/log/refusal_limiter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using dcs::RefusalLimiter;
using namespace std::chrono_literals;

// One step of a case: at `ms` after the start, a refusal (kind, sender, line), or a flush.
struct Step {
    // Counted from the start of the case, not from the step before.
    int ms;
    enum { Refuse, Flush, FlushAll } what;
    // The defaults let a flush step be built from its time and kind of step alone.
    const char* kind = "";
    std::uint32_t sender = 0;
    const char* line = "";
};

struct Case {
    const char* name;
    std::vector<Step> steps;
    // The lines expected over the whole case, in the order written; one line too many fails as
    // well as one missing.
    std::vector<std::string> lines;
};

// The first octet is in the highest byte, so 0x7F000001 is written as 127.0.0.1.
constexpr std::uint32_t kHostA = 0x7F000001;
constexpr std::uint32_t kHostB = 0x7F000002;

Step refuse(int ms, const char* kind, std::uint32_t sender, const char* line)
{
    return {ms, Step::Refuse, kind, sender, line};
}
Step flush(int ms) { return {ms, Step::Flush}; }
Step flushAll(int ms) { return {ms, Step::FlushAll}; }

TEST(RefusalLimiter, AtMostOneLineASecondPerKindAndSenderWithTheCountOfTheOthers)
{
    // In the burst case the refusal at 0 ms is written and those at 10, 20 and 30 ms are held
    // back. The flush at 999 ms writes nothing, since the interval has not passed; the one at 1000
    // ms writes the last line, "bad 4". Its count is 2, not 3, because the line written stands for
    // one of the three held back.
    const std::vector<Case> cases = {
        {"a single refusal is written at once", {refuse(0, "k", kHostA, "bad 1"), flush(5000)}, {"bad 1 from 127.0.0.1"}},
        {"a burst: the first at once, the last with the count once the second has passed",
         {refuse(0, "k", kHostA, "bad 1"), refuse(10, "k", kHostA, "bad 2"), refuse(20, "k", kHostA, "bad 3"),
          refuse(30, "k", kHostA, "bad 4"), flush(999), flush(1000)},
         {"bad 1 from 127.0.0.1", "bad 4 … and 2 more like it from 127.0.0.1"}},
        {"a refusal after the second carries the count of those before it",
         {refuse(0, "k", kHostA, "bad 1"), refuse(500, "k", kHostA, "bad 2"), refuse(900, "k", kHostA, "bad 3"),
          refuse(1000, "k", kHostA, "bad 4"), refuse(1500, "k", kHostA, "bad 5"), flush(2500)},
         {"bad 1 from 127.0.0.1", "bad 4 … and 2 more like it from 127.0.0.1", "bad 5 from 127.0.0.1"}},
        {"one held back is written alone",
         {refuse(0, "k", kHostA, "bad 1"), refuse(10, "k", kHostA, "bad 2"), flush(1200)},
         {"bad 1 from 127.0.0.1", "bad 2 from 127.0.0.1"}},
        {"after a flush the next second holds back again",
         {refuse(0, "k", kHostA, "a"), refuse(1, "k", kHostA, "b"), refuse(2, "k", kHostA, "c"), flush(1000),
          refuse(1500, "k", kHostA, "d"), refuse(2000, "k", kHostA, "e")},
         {"a from 127.0.0.1", "c … and 1 more like it from 127.0.0.1", "e … and 1 more like it from 127.0.0.1"}},
        {"quiet for a second: the next refusal is written at once and carries no count",
         {refuse(0, "k", kHostA, "a"), flush(1000), flush(3000), refuse(3001, "k", kHostA, "b")},
         {"a from 127.0.0.1", "b from 127.0.0.1"}},
        {"kinds and senders are held back apart, each line naming its sender",
         {refuse(0, "k", kHostA, "k"), refuse(1, "k", kHostB, "k"), refuse(2, "j", kHostA, "j"),
          refuse(3, "k", kHostA, "k again"), refuse(4, "k", kHostB, "k again"), flush(1004)},
         {"k from 127.0.0.1", "k from 127.0.0.2", "j from 127.0.0.1", "k again from 127.0.0.1",
          "k again from 127.0.0.2"}},
        {"at the end every count is written, the second passed or not",
         {refuse(0, "k", kHostA, "a"), refuse(1, "k", kHostA, "b"), refuse(2, "k", kHostA, "c"), flushAll(3)},
         {"a from 127.0.0.1", "c … and 1 more like it from 127.0.0.1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both lambdas capture by reference: assigning to this variable moves the limiter's clock,
        // so no case has to sleep. A fresh limiter for each case keeps entries from passing from
        // one to the next.
        RefusalLimiter::Clock::time_point now{};
        std::vector<std::string> lines;
        RefusalLimiter limiter([&](const std::string& l) { lines.push_back(l); }, [&] { return now; });
        for (const Step& s : c.steps) {
            // The clock is set before the call, so that the limiter sees the time of this step.
            now = RefusalLimiter::Clock::time_point{} + std::chrono::milliseconds(s.ms);
            switch (s.what) {
            case Step::Refuse: limiter.refuse(s.kind, s.sender, s.line); break;
            case Step::Flush: limiter.flush(); break;
            case Step::FlushAll: limiter.flushAll(); break;
            }
        }
        EXPECT_EQ(lines, c.lines);
    }
}

TEST(RefusalLimiter, TenThousandInABurstLeaveTwoLinesThatAccountForAll)
{
    RefusalLimiter::Clock::time_point now{};
    std::vector<std::string> lines;
    RefusalLimiter limiter([&](const std::string& l) { lines.push_back(l); }, [&] { return now; });
    for (int i = 0; i < 10000; ++i) {
        // 50 microseconds apart, the last refusal comes at 499,950 microseconds, within the
        // interval of the first; so all but the first are held back.
        now = RefusalLimiter::Clock::time_point{} + std::chrono::microseconds(50 * i);
        limiter.refuse("short", kHostA, "datagram " + std::to_string(i) + " refused");
    }
    now += 1s;
    limiter.flush();
    // The two lines written and the 9,998 counted add up to the 10,000 refused.
    EXPECT_EQ(lines,
              (std::vector<std::string>{"datagram 0 refused from 127.0.0.1",
                                        "datagram 9999 refused … and 9,998 more like it from 127.0.0.1"}));
}

// A flood from ever new senders (any 127/8 address reaches a loopback broadcast receiver), each
// refusal followed by the flush the receivers call, on a clock that stands still.
TEST(RefusalLimiter, ManySendersKeepBoundedEntriesAndLinesAndOneLineCountsTheOthers)
{
    RefusalLimiter::Clock::time_point now{};
    std::vector<std::string> lines;
    RefusalLimiter limiter([&](const std::string& l) { lines.push_back(l); }, [&] { return now; });
    for (std::uint32_t i = 1; i <= 50000; ++i) {
        limiter.refuse("end word", 0x7F000000 + i, "wrong end word");
        // With the clock standing still no interval passes, so these flushes must not write the
        // count of the others early.
        limiter.flush();
    }
    EXPECT_EQ(lines.size(), RefusalLimiter::kMaxSenders) << "a line for each sender with an entry of its own";
    EXPECT_EQ(lines.front(), "wrong end word from 127.0.0.1");
    EXPECT_EQ(lines.back(), "wrong end word from 127.0.0.128");
    // One more than the senders' own entries, because all refusals here are of one kind and the
    // others share an entry per kind.
    EXPECT_LE(limiter.entryCount(), RefusalLimiter::kMaxSenders + 1);
    // Emptied so that the next comparison sees only what the flush writes.
    lines.clear();
    now += 1s;
    // 50,000 less the 128 senders with entries leaves 49,872 others with one refusal each. One of
    // these is the line itself, so 49,871 are counted as more like it. The number of senders is
    // exact because it stays below kMaxCountedSenders.
    limiter.flush();
    // 128 senders had their own entries; 50,000 = 195 x 256 + 80.
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "wrong end word … and 49,871 more like it from 49,872 other senders, the last 127.0.195.80"}));
    // Another interval without refusals, after which neither a sender's entry nor the count of the
    // others may remain.
    now += 1s;
    limiter.flush();
    EXPECT_EQ(limiter.entryCount(), 0u) << "quiet senders are forgotten";
    // This sender had an entry during the flood; once forgotten, it is written at once and without
    // a count, like a new one.
    limiter.refuse("end word", kHostA, "again");
    EXPECT_EQ(lines.back(), "again from 127.0.0.1");
}

TEST(RefusalLimiter, CountsAreGroupedByThousands)
{
    // The values lie on both sides of the first separator, 999 and 1000, and the last needs two
    // separators.
    const std::pair<std::uint64_t, const char*> cases[] = {
        {0, "x"},
        {1, "x … and 1 more like it"},
        {999, "x … and 999 more like it"},
        {1000, "x … and 1,000 more like it"},
        {4512, "x … and 4,512 more like it"},
        {1234567, "x … and 1,234,567 more like it"},
    };
    for (const auto& [count, text] : cases)
        EXPECT_EQ(RefusalLimiter::withCount("x", count), text) << count;
}

} // namespace
