// The value column of the relation list.
#include "simulator/frame/value_column.h"
#include "simulator/links/link_entry.h"

#include <cstdio>
#include <cstring>

namespace dcs::simulator {

namespace {

// Turns one relation into the text of its value cell, or into nothing when there is no value to
// show. Kinds 'A' and 'D' take the value from the link entry and return before the simulator index
// is looked at. The other kinds read the simulator's areas, bounded by the index checks.
std::string format(const char* pattern, auto value)
{
    // snprintf cuts longer texts to 63 characters, which "%.3f" can exceed for very large doubles.
    char text[64];
    std::snprintf(text, sizeof text, pattern, value);
    return text;
}

} // namespace

std::optional<std::string> RelationValueText(const CRelationshipItem& r, const SimulatorValues& values)
{
    if (!r.m_bValid)
        return std::nullopt;
    if (r.m_cDcsKind == 'A' || r.m_cDcsKind == 'D') {
        if (!r.m_pLink)
            return std::nullopt;
        if (r.m_cDcsKind == 'A')
            return format("%.3f", r.m_pLink->m_dValue.load(std::memory_order_relaxed));
        return format("%d", r.m_pLink->m_nValue.load(std::memory_order_relaxed));
    }
    if (r.m_nSimIndex < 0)
        return std::nullopt;
    const auto index = static_cast<std::size_t>(r.m_nSimIndex);
    if (r.m_cSimType == 'A') {
        // The whole double must fit: index 2 needs 3 * 8 = 24 bytes, so a 24-byte area accepts 2
        // and refuses 3.
        if ((index + 1) * sizeof(double) > values.analog.size())
            return std::nullopt;
        double v = 0;
        // Copied because a byte area does not promise the alignment of a double.
        std::memcpy(&v, values.analog.data() + index * sizeof(double), sizeof v);
        return format("%.3f", v);
    }
    if (index >= values.digital.size())
        return std::nullopt;
    // The signed step makes the byte 0xFF appear as -1 instead of 255.
    return format("%d", static_cast<int>(static_cast<std::int8_t>(values.digital[index])));
}

} // namespace dcs::simulator
