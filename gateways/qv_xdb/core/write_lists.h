// The AM and DM write lists that qv_xdb hands to the launcher as "FR77", filled by the connection
// threads and the serial blocks and flushed by the frame's timer, under one lock. A list that
// reaches 256 entries is handed over at once.
#pragma once

#include "protocol/launcher_write_list.h"

#include <cstdint>
#include <functional>
#include <mutex>

namespace dcs::qvxdb {

inline constexpr std::size_t kWriteListSize = 256;

// A value truncated toward zero to an integer, of which the low 16 bits are kept; a value that no
// 32-bit integer holds (also NaN and the infinities) gives 0, as the processor's conversion does.
std::int16_t lowWordOf(double value);

class WriteLists {
public:
    using Sink = std::function<void(const protocol::LauncherWriteList&)>;
    using Clock = std::function<std::int32_t()>;
    // `sink` gets each list handed over; `clock` gives the entries' time (seconds since 1970).
    explicit WriteLists(Sink sink, Clock clock = {});

    void QueueAmWrite(std::int32_t pointNumber, float value);
    void QueueDmWrite(std::int32_t pointNumber, double value);
    // Hands a list over and empties it; nothing when it is empty.
    void FlushWriteList(protocol::WriteListForm form);
    void Reset();

private:
    void flushLocked(protocol::LauncherWriteList& list);

    std::mutex m_mutex;
    Sink m_sink;
    Clock m_clock;
    protocol::LauncherWriteList m_am{protocol::WriteListForm::AM, {}};
    protocol::LauncherWriteList m_dm{protocol::WriteListForm::DM, {}};
};

} // namespace dcs::qvxdb
