// Fuzz entry for the alarm file walker: events lie end to end, each as long as its kind says. The
// writer's walk of the input as the alarm file of each moment of the table is the same walk (an
// event's time is its point's alarm time, which the file's month does not bound).
#include "history/files/alarm_file.h"
#include "history/files/fuzz/file_moments.h"
#include "history/files/history_source.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace dcs::history;
    fuzz::useUtc();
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
    for (const std::int32_t moment : fuzz::kFileMoments)
        if (!fuzz::sameWalk(walkHistoryFile(source, HistoryFileFamily::Alarm, {}, moment), r))
            std::abort();
    return 0;
}
