// The write lists.
#include "gateways/qv_xdb/core/write_lists.h"

#include <chrono>
#include <cmath>
#include <limits>

namespace dcs::qvxdb {

// Gathers point writes into an AM and a DM list, stamps each entry with the clock's seconds and
// passes a list to the sink when it is full or a flush is asked for. The public methods take
// m_mutex and then share flushLocked, which relies on its caller holding that lock. DM values are
// narrowed by lowWordOf before they are stored.
std::int16_t lowWordOf(double value)
{
    const double t = std::trunc(value);
    // Written as a negated range test so that NaN, which fails both comparisons, also ends here;
    // converting an unrepresentable double to int32 would be undefined.
    if (!(t >= std::numeric_limits<std::int32_t>::min() && t <= std::numeric_limits<std::int32_t>::max()))
        return 0;
    // 70000.9 becomes 70000 and keeps 4464 (70000 - 65536); 40000 comes out as -25536.
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(static_cast<std::uint32_t>(static_cast<std::int32_t>(t))));
}

WriteLists::WriteLists(Sink sink, Clock clock) : m_sink(std::move(sink)), m_clock(std::move(clock))
{
    if (!m_clock)
        m_clock = [] {
            return static_cast<std::int32_t>(
                std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
                    .count());
        };
    m_am.entries.reserve(kWriteListSize);
    m_dm.entries.reserve(kWriteListSize);
}

void WriteLists::QueueAmWrite(std::int32_t pointNumber, float value)
{
    std::lock_guard lock(m_mutex);
    m_am.entries.push_back({protocol::kWriteKindAM, pointNumber, value, 0, m_clock()});
    if (m_am.entries.size() >= kWriteListSize)
        flushLocked(m_am);
}

void WriteLists::QueueDmWrite(std::int32_t pointNumber, double value)
{
    std::lock_guard lock(m_mutex);
    m_dm.entries.push_back({protocol::kWriteKindDM, pointNumber, 0.0f, lowWordOf(value), m_clock()});
    if (m_dm.entries.size() >= kWriteListSize)
        flushLocked(m_dm);
}

void WriteLists::FlushWriteList(protocol::WriteListForm form)
{
    std::lock_guard lock(m_mutex);
    flushLocked(form == protocol::WriteListForm::AM ? m_am : m_dm);
}

void WriteLists::flushLocked(protocol::LauncherWriteList& list)
{
    if (list.entries.empty())
        return;
    // The sink runs with m_mutex held, so it must not call back into this object. Without a sink
    // the entries are simply dropped.
    if (m_sink)
        m_sink(list);
    list.entries.clear();
}

void WriteLists::Reset()
{
    std::lock_guard lock(m_mutex);
    m_am.entries.clear();
    m_dm.entries.clear();
}

} // namespace dcs::qvxdb
