// Point lookups by name from indexes.
#include "simulator/transfer/point_lookup.h"
#include "platform/text/text.h"
#include "simulator/points/find_point.h"

namespace dcs::simulator {

namespace {

// Answers name lookups for whole-table walks from maps built once in the constructor. The
// simulator maps hold only defined points from index 1 on, under at most 19 bytes of their stored
// name, so a longer name finds nothing. Both lookups try the lists in a fixed order and change the
// caller's kind only on a hit.
std::unordered_map<std::string, std::int32_t> namesOf(const SimulatorPointTable& table)
{
    std::unordered_map<std::string, std::int32_t> names;
    for (std::int32_t i = 1; i < table.count(); ++i)
        if (table.isDefined(i))
            names.emplace(std::string(table.rawName(i).substr(0, 19)), i); // the first index stays
    return names;
}

} // namespace

TransferLookup::TransferLookup(const DcsPointLists& points, const SimulatorTables& sim)
    : m_dcs(points), m_analog(namesOf(sim.analog)), m_digital(namesOf(sim.digital))
{
}

const DcsPointRef* TransferLookup::dcs(const std::string& name, char& kind) const
{
    if (name.empty())
        return nullptr;
    for (char letter : {'a', 'r', 't', 'd', 'A', 'D'}) {
        if (kind != kAnyKind && kind != letter)
            continue;
        if (const DcsPointRef* r = m_dcs.byTag(letter, name)) {
            kind = letter;
            return r;
        }
    }
    return nullptr;
}

std::int32_t TransferLookup::simulator(const std::string& name, char& kind) const
{
    if (name.empty())
        return -1;
    // The keys are the stored name bytes, so the UTF-8 name must be converted to GBK before it can
    // equal one, and the match is exact.
    const std::string gbk = utf8ToGbk(name);
    for (const auto& [letter, names] : {std::pair{'A', &m_analog}, std::pair{'D', &m_digital}}) {
        if (kind != kAnyKind && kind != letter)
            continue;
        if (const auto at = names->find(gbk); at != names->end()) {
            kind = letter;
            return at->second;
        }
    }
    return -1;
}

} // namespace dcs::simulator
