// qv_xdb's point table: one entry per point of the nine point lists of the point database (name,
// point number, kind code, ordinal in its list), sorted by name for the look-up by name, and the
// broadcast base address (the last operator station's address, else the last process station's).
#pragma once

#include "protocol/io_value_datagram.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace dcs::qvxdb {

// The kind codes: the live-value numbering 0 AI, 1 TC, 2 RT, 3 AO, 4 DI, 5 DO, 6 AM, 7 DM, 8 TM.
using PointKind = protocol::IoRecordKind;

struct PointTableEntry {
    std::array<char, 9> name{}; // the first 8 bytes of the GBK tag and a zero
    std::int32_t pointNumber = 0;
    PointKind kind = PointKind::AI;
    std::int32_t ordinal = 0; // the record's place in its list and in its live-value memory

    std::string_view nameView() const { return {name.data()}; }
};

class PointTable {
public:
    // Reads the entries from a point database file (the address text after the lead word only
    // when that is -1); false when the file cannot be opened or read, the table then empty.
    bool ReadPointTable(const std::filesystem::path& file, std::string* error = nullptr);
    // By name, bytes compared as unsigned values; points of equal names keep their list order.
    void SortPointTable();
    // The index of the entry of that name after blanks, tabs and line ends are cut from both ends
    // of `name`, or -1.
    int FindPoint(std::string_view name) const;
    void Release();

    const std::vector<PointTableEntry>& entries() const { return m_entries; }
    const PointTableEntry& at(int index) const { return m_entries[static_cast<std::size_t>(index)]; }
    // Empty when the database has no station record.
    const std::string& broadcastBase() const { return m_broadcastBase; }

    // For tests and benchmarks: entries and address as given.
    void assign(std::vector<PointTableEntry> entries, std::string broadcastBase);

private:
    std::vector<PointTableEntry> m_entries;
    std::string m_broadcastBase;
};

// An entry's name from a UTF-8 tag: its first 8 GBK bytes.
std::array<char, 9> pointName(std::string_view utf8Tag);

} // namespace dcs::qvxdb
