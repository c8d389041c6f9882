// Fuzz entry for the alarm file walker: events lie end to end, each as long as its kind says.
#include "history/files/alarm_file.h"
#include "history/files/history_source.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace dcs::history;
    const HistorySource source = HistorySource::fromBytes(dcs::ByteView(data, size));
    AlarmFileWalker walker(source);
    StoredAlarmEvent e;
    std::uint64_t at = 0;
    while (walker.next(e)) {
        if (e.offset != at || e.bytes.size() != alarmEventLength(e.event.kind) || e.bytes.empty())
            std::abort();
        at += e.bytes.size();
    }
    const WalkResult r = walker.result();
    if (r.validEnd != at || (r.end == WalkEnd::Complete) != (at == size))
        std::abort();
    return 0;
}
