// The link entry of the value exchange: one DCS point of a relation with the value that travels
// between it and its simulator point. The AI, TC and RT tables use the analog value and the last
// sent one, the DI table the integer ones; the AO table holds the received analog value and the
// DO table the received integer. The exchange threads read and write the values while the value
// timer works on them, so each value is one atomic word.
#pragma once

#include <atomic>
#include <cstdint>

namespace dcs::simulator {

struct LinkEntry {
    std::int32_t m_nDcsNumber = 0;
    std::int32_t m_nStation = 0;
    std::atomic<double> m_dValue{0};       // AI, TC, RT: current value; AO: received value
    std::atomic<double> m_dSent{0};        // AI, TC, RT: last sent value
    std::atomic<std::int32_t> m_nValue{0}; // DI: current value; DO: received value
    std::atomic<std::int32_t> m_nSent{0};  // DI: last sent value
    std::int32_t m_nSimIndex = 0;          // AO, DO: of the relation that created the entry
    char m_cSimType = 0;

    LinkEntry() = default;
    // Entries are moved within their table only while no exchange thread runs.
    LinkEntry(const LinkEntry& o) { *this = o; }
    LinkEntry& operator=(const LinkEntry& o)
    {
        m_nDcsNumber = o.m_nDcsNumber;
        m_nStation = o.m_nStation;
        m_dValue.store(o.m_dValue.load(std::memory_order_relaxed), std::memory_order_relaxed);
        m_dSent.store(o.m_dSent.load(std::memory_order_relaxed), std::memory_order_relaxed);
        m_nValue.store(o.m_nValue.load(std::memory_order_relaxed), std::memory_order_relaxed);
        m_nSent.store(o.m_nSent.load(std::memory_order_relaxed), std::memory_order_relaxed);
        m_nSimIndex = o.m_nSimIndex;
        m_cSimType = o.m_cSimType;
        return *this;
    }
};

} // namespace dcs::simulator
