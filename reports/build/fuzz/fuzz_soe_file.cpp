// Fuzz entry for the SOE file reader: any bytes give distinct events in time order, no more than
// the whole records, and the tail counted; every event's time text can be formed.
#include "reports/build/soe_file.h"

#include <cstdint>
#include <cstdlib>
#include <set>
#include <tuple>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace dcs::reports;
    const SoeEvents read = readSoeEvents(dcs::ByteView(data, size));
    if (read.tailBytes != size % kSoeRecordLength || read.events.size() > size / kSoeRecordLength)
        std::abort();
    std::set<std::tuple<std::int32_t, std::int32_t, std::int16_t>> keys;
    for (std::size_t i = 0; i < read.events.size(); ++i) {
        const SoeEvent& e = read.events[i];
        if (!keys.emplace(e.point, e.time, e.milliseconds).second)
            std::abort();
        if (i > 0 && std::tie(e.time, e.milliseconds) <
                         std::tie(read.events[i - 1].time, read.events[i - 1].milliseconds))
            std::abort();
        if (soeTimeText(e.time, e.milliseconds).empty())
            std::abort();
    }
    return 0;
}
