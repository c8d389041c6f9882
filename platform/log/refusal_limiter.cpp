// Refusal lines at a bounded rate, with the count of those held back.
#include "platform/log/refusal_limiter.h"

namespace dcs {

RefusalLimiter::RefusalLimiter(Write write, Now now, Clock::duration interval)
    : m_write(std::move(write)), m_now(std::move(now)), m_interval(interval)
{
}

std::string RefusalLimiter::withCount(std::string_view line, std::uint64_t heldBack)
{
    std::string out(line);
    if (heldBack == 0)
        return out;
    const std::string digits = std::to_string(heldBack);
    std::string grouped;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0)
            grouped += ',';
        grouped += digits[i];
    }
    out += " … and " + grouped + " more like it";
    return out;
}

void RefusalLimiter::refuse(std::string_view kind, std::uint32_t sender, std::string_view line)
{
    std::string written;
    {
        std::lock_guard lock(m_mutex);
        const Clock::time_point now = m_now();
        std::pair<std::string, std::uint32_t> key(kind, sender);
        auto [it, fresh] = m_states.try_emplace(std::move(key));
        State& s = it->second;
        if (!fresh && now - s.written < m_interval) {
            ++s.heldBack;
            s.lastLine.assign(line);
            return;
        }
        written = withCount(line, s.heldBack);
        s.written = now;
        s.heldBack = 0;
        s.lastLine.clear();
    }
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
        for (auto it = m_states.begin(); it != m_states.end();) {
            State& s = it->second;
            if (!all && now - s.written < m_interval) {
                ++it;
                continue;
            }
            if (s.heldBack == 0) { // quiet for the interval: nothing is kept for this sender
                it = m_states.erase(it);
                continue;
            }
            // The last one held back stands for itself; the count says how many came before it.
            lines.push_back(withCount(s.lastLine, s.heldBack - 1));
            s.written = now;
            s.heldBack = 0;
            s.lastLine.clear();
            ++it;
        }
    }
    for (const std::string& line : lines)
        m_write(line);
}

} // namespace dcs
