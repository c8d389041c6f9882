// Refusal lines at a bounded rate, with the count of those held back.
#include "platform/log/refusal_limiter.h"

namespace dcs {

namespace {

std::string grouped(std::uint64_t count)
{
    const std::string digits = std::to_string(count);
    std::string out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in wherever a multiple of three digits is left: 1234567 gets one with six
        // left and one with three left, giving 1,234,567. The test of i keeps 123 from becoming
        // ",123".
        if (i > 0 && (digits.size() - i) % 3 == 0)
            out += ',';
        out += digits[i];
    }
    return out;
}

// The highest byte comes first: 0x7F000001 gives 127.0.0.1.
std::string addressText(std::uint32_t address)
{
    return std::to_string(address >> 24) + '.' + std::to_string((address >> 16) & 0xFF) + '.' +
           std::to_string((address >> 8) & 0xFF) + '.' + std::to_string(address & 0xFF);
}

// A line of one sender's own: it ends with the sender's address, as the line of the others ends
// with the last of theirs.
std::string fromSender(std::string line, std::uint32_t sender) { return line + " from " + addressText(sender); }

} // namespace

// The time of the last walk starts at construction, so flush() does nothing until one interval has
// passed.
RefusalLimiter::RefusalLimiter(Write write, Now now, Clock::duration interval)
    : m_write(std::move(write)), m_now(std::move(now)), m_interval(interval), m_walked(m_now())
{
}

std::string RefusalLimiter::withCount(std::string_view line, std::uint64_t heldBack)
{
    std::string out(line);
    if (heldBack == 0)
        return out;
    out += " … and " + grouped(heldBack) + " more like it";
    return out;
}

std::size_t RefusalLimiter::entryCount()
{
    std::lock_guard lock(m_mutex);
    return m_states.size() + m_others.size();
}

// Writes a sender's first line of a kind at once, then holds further ones back until the interval
// is over. With an interval of 10 s and refusals at 0, 3, 5 and 12 s, the first is written, two
// are held back, and the fourth is written with "… and 2 more like it", unless a flush reports
// them earlier.
void RefusalLimiter::refuse(std::string_view kind, std::uint32_t sender, std::string_view line)
{
    std::string written;
    {
        std::lock_guard lock(m_mutex);
        const Clock::time_point now = m_now();
        std::pair<std::string, std::uint32_t> key(kind, sender);
        auto found = m_states.find(key);
        const bool fresh = found == m_states.end();
        // Only new pairs of kind and sender are turned away from a full table; those already in it
        // keep their own state. The rest share one entry per kind, which is written by a flush
        // alone.
        if (fresh && m_states.size() >= kMaxSenders) {
            auto others = m_others.find(kind);
            if (others == m_others.end())
                others = m_others.try_emplace(std::string(kind)).first;
            Others& o = others->second;
            ++o.refused;
            o.lastLine.assign(line);
            o.lastSender = sender;
            // The cap bounds the memory that many different addresses can take; `refused` goes on
            // counting past it.
            if (o.senders.size() < kMaxCountedSenders)
                o.senders.insert(sender);
            return;
        }
        if (fresh)
            found = m_states.try_emplace(std::move(key)).first;
        State& s = found->second;
        // A fresh entry has no time of writing yet, so `fresh` is tested first.
        if (!fresh && now - s.written < m_interval) {
            ++s.heldBack;
            s.lastLine.assign(line);
            return;
        }
        written = fromSender(withCount(line, s.heldBack), sender);
        s.written = now;
        s.heldBack = 0;
        s.lastLine.clear();
    }
    // Written after the lock is let go, so that a slow writer does not hold up other threads.
    m_write(written);
}

void RefusalLimiter::flush() { flushWhere(false); }

void RefusalLimiter::flushAll() { flushWhere(true); }

void RefusalLimiter::flushWhere(bool all)
{
    std::vector<std::string> lines;
    {
        std::lock_guard lock(m_mutex);
        const Clock::time_point now = m_now();
        // Makes flush() cheap to call often: the tables are walked at most once an interval.
        if (!all && now - m_walked < m_interval)
            return;
        m_walked = now;
        for (auto it = m_states.begin(); it != m_states.end();) {
            State& s = it->second;
            // With `all` the interval is ignored, so an entry with nothing held back is dropped
            // early and its sender's next refusal counts as fresh.
            if (!all && now - s.written < m_interval) {
                ++it;
                continue;
            }
            if (s.heldBack == 0) { // quiet for the interval: nothing is kept for this sender
                it = m_states.erase(it);
                continue;
            }
            // The last one held back stands for itself; the count says how many came before it.
            lines.push_back(fromSender(withCount(s.lastLine, s.heldBack - 1), it->first.second));
            // The summary counts as a written line, so the sender's next one waits a full interval
            // again.
            s.written = now;
            s.heldBack = 0;
            s.lastLine.clear();
            ++it;
        }
        for (const auto& entry : m_others) {
            const Others& o = entry.second;
            const std::size_t senders = o.senders.size();
            // An entry is made only together with its first refusal, so `refused` is at least 1
            // here. Five refusals by three senders give the last line, "… and 4 more like it from
            // 3 other senders, the last " and the address.
            std::string line = withCount(o.lastLine, o.refused - 1) + " from ";
            if (senders > 1)
                line += (senders >= kMaxCountedSenders ? "at least " : "") + grouped(senders) +
                        " other senders, the last ";
            lines.push_back(line + addressText(o.lastSender));
        }
        m_others.clear(); // a further refusal of another sender starts a count of its own
    }
    for (const std::string& line : lines)
        m_write(line);
}

} // namespace dcs
