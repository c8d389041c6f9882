// The simulator host as the editing lists read it.
#include "simulator/editing/simulator_source.h"
#include "platform/text/text.h"
#include "simulator/relations/relation_table.h"

#include <algorithm>

namespace dcs::simulator {

std::string listedSimulatorName(const SimulatorPointTable& table, std::int32_t index)
{
    // Cut before conversion, because the limit counts GBK bytes, not UTF-8 ones.
    return gbkToUtf8(table.rawName(index).substr(0, kListedNameBytes));
}

std::string listedSimulatorName(const std::string& name)
{
    const std::string gbk = utf8ToGbk(name);
    // A name that fits is returned as it came, without a round trip through GBK.
    return gbk.size() <= kListedNameBytes ? name : gbkToUtf8(std::string_view(gbk).substr(0, kListedNameBytes));
}

std::int32_t usableCount(const SimulatorPointTable& table, std::int32_t count)
{
    // A count of 500 over 300 records gives at most 300; a negative count gives 0.
    const auto limit = static_cast<std::int64_t>(std::min(table.records(), kSimulatorPointSlots));
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(count, 0, limit));
}

} // namespace dcs::simulator
