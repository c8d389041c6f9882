// The controller's state shared by its threads: the tables of points and blocks with what the
// scan keeps beside them (guarded together by the controller lock), and the controller flags.
#pragma once

#include "controller/tables/block_index.h"
#include "controller/tables/block_tables.h"
#include "controller/tables/settings.h"
#include "controller/tables/point_tables.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <vector>

namespace dcs::controller {

// Flags read across threads (1 = set). `firstPass` belongs to the scan and lives there.
struct ControllerFlags {
    std::atomic<std::int32_t> run{1};
    std::atomic<std::int32_t> icLoading{0};
    std::atomic<std::int32_t> snapshotLoading{0};
    std::atomic<std::int32_t> icSaving{0};
    std::atomic<std::int32_t> snapshotSaving{0};
    std::atomic<std::int32_t> receiveEnabled{0};
};

// An AO point that the scan ramps by `rate` units per second.
struct AoRampEntry {
    std::int32_t aoId = 0;   // pointId of the AO point
    std::int32_t iArrSub = 0; // its index in the AO tables
    double rate = 0;
};

// The AO ramp list: room for 3000 entries, refused beyond.
class AoRampList {
public:
    static constexpr std::size_t kCapacity = 3000;
    AoRampList() { m_entries.reserve(kCapacity); }
    // false when the list is full (the entry is not added).
    bool add(const AoRampEntry& e)
    {
        if (m_entries.size() >= kCapacity)
            return false;
        m_entries.push_back(e);
        return true;
    }
    // Removes the entry at `i` (later entries move up).
    void removeAt(std::size_t i)
    {
        if (i < m_entries.size())
            m_entries.erase(m_entries.begin() + static_cast<std::ptrdiff_t>(i));
    }
    void clear() { m_entries.clear(); }
    const std::vector<AoRampEntry>& entries() const { return m_entries; }
    std::size_t size() const { return m_entries.size(); }

private:
    std::vector<AoRampEntry> m_entries;
};

// Monitoring counters of the diagram pages 1..500; a page is watched while its counter is above 0.
class PageMonitorCounts {
public:
    static constexpr std::int32_t kPages = 500;
    static bool validPage(std::int32_t page) { return page >= 1 && page <= kPages; }
    // Raise and lower (floor 0); pages outside 1..500 have no counter and are ignored.
    void raise(std::int32_t page)
    {
        if (validPage(page) && at(page) < INT16_MAX)
            ++at(page);
    }
    void lower(std::int32_t page)
    {
        if (validPage(page) && at(page) > 0)
            --at(page);
    }
    std::int16_t count(std::int32_t page) const { return validPage(page) ? m_counts[index(page)] : 0; }
    bool watched(std::int32_t page) const { return count(page) != 0; }
    void clear() { m_counts.fill(0); }

private:
    static std::size_t index(std::int32_t page) { return static_cast<std::size_t>(page - 1); }
    std::int16_t& at(std::int32_t page) { return m_counts[index(page)]; }
    std::array<std::int16_t, kPages> m_counts{};
};

// Everything the controller lock guards: read and written by the scan, the send pass, the
// command processor, the input receiver and the state-file threads, always under that lock.
struct ControllerTables {
    ControllerSettings settings;
    PointTables points;
    BlockTables blocks;
    InstanceIndexCache cache;
    BlockIdIndex index;
    AoRampList ramps;
    PageMonitorCounts pages;
};

} // namespace dcs::controller
