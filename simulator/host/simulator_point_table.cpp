// Reading the simulator host's point tables.
#include "simulator/host/simulator_point_table.h"
#include "platform/text/text.h"

#include <cstring>

namespace dcs::simulator {

// Gives bounded access to the records of a point table. isDefined and rawName both pass through
// inArea, which applies the count and the size of the area, so neither a wrong count nor a
// negative index leads to a read outside. rawName points into the table itself, while name returns
// a converted copy.
bool SimulatorPointTable::inArea(std::int32_t index) const
{
    return index >= 0 && index < m_count &&
           static_cast<std::size_t>(index) < m_area.size() / kRecordSize;
}

bool SimulatorPointTable::isDefined(std::int32_t index) const
{
    return inArea(index) && m_area[static_cast<std::size_t>(index) * kRecordSize] != 0;
}

std::string_view SimulatorPointTable::rawName(std::int32_t index) const
{
    if (!inArea(index))
        return {};
    // The extra 1 steps over the byte that marks the record as defined.
    const auto* p = reinterpret_cast<const char*>(m_area.data() + static_cast<std::size_t>(index) * kRecordSize + 1);
    // The search is limited to the field, since a name of 20 bytes has no NUL and the next bytes
    // are not part of it.
    const void* nul = std::memchr(p, 0, kNameBytes);
    return {p, nul ? static_cast<std::size_t>(static_cast<const char*>(nul) - p) : kNameBytes};
}

std::string SimulatorPointTable::name(std::int32_t index) const
{
    return gbkToUtf8(rawName(index));
}

} // namespace dcs::simulator
