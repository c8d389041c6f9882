// Refusal lines of a receiver at a bounded rate: of the refusals of one kind from one sender at most
// one line is written a second, and the next line written for them says how many were held back;
// each line names the sender ("<line> … and 4,512 more like it from 10.1.2.3"), so that a flood of
// bad datagrams cannot wash a log out and still says where it came from.
// At most kMaxSenders senders have entries of their own; the refusals of further senders are
// counted together, one entry per kind, whose line names how many senders they came from and the
// last of them ("… from 300 other senders, the last 10.1.2.3"). The entries are walked at most
// once an interval.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

namespace dcs {

class RefusalLimiter {
public:
    using Clock = std::chrono::steady_clock;
    using Write = std::function<void(const std::string& line)>;
    using Now = std::function<Clock::time_point()>;

    // `write` takes each line that is let through (from the thread that refuses or flushes).
    // Senders with entries of their own.
    static constexpr std::size_t kMaxSenders = 128;
    // Senders told apart in the count of the others within one interval.
    static constexpr std::size_t kMaxCountedSenders = 65536;

    explicit RefusalLimiter(Write write, Now now = &Clock::now, Clock::duration interval = std::chrono::seconds(1));

    // A refusal of `kind` from `sender` (an IPv4 address) whose line would be `line` (without the
    // sender: " from <address>" is added): written when no line of that kind and sender was
    // written within the interval, else held back and counted.
    void refuse(std::string_view kind, std::uint32_t sender, std::string_view line);
    // Writes, for every kind and sender whose interval has passed with refusals held back, the last
    // of them with the count of the others, and the count of the other senders' refusals. A
    // receiver calls it whenever its wait for a datagram ends, so that the count of a burst is
    // written soon after the burst; it does nothing until an interval has passed since it last did.
    void flush();
    // Writes every count held back, the interval passed or not (at the end of a receiver).
    void flushAll();

    // "<line> … and <n> more like it", the count with thousands separators; the line alone for 0.
    static std::string withCount(std::string_view line, std::uint64_t heldBack);

    // Entries kept: senders' own and the counts of the others.
    std::size_t entryCount();

private:
    struct State {
        Clock::time_point written;
        std::uint64_t heldBack = 0;
        std::string lastLine;
    };
    // The refusals of one kind from senders without an entry of their own, since the last walk.
    struct Others {
        std::uint64_t refused = 0;
        std::string lastLine;
        std::uint32_t lastSender = 0;
        std::unordered_set<std::uint32_t> senders; // up to kMaxCountedSenders
    };
    void flushWhere(bool all);

    Write m_write;
    Now m_now;
    Clock::duration m_interval;
    std::mutex m_mutex;
    Clock::time_point m_walked;
    std::map<std::pair<std::string, std::uint32_t>, State> m_states;
    std::map<std::string, Others, std::less<>> m_others;
};

} // namespace dcs
