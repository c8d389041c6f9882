// qv_xdb's point table: one entry per point of the nine point lists of the point database (tag,
// point number, kind code, ordinal in its list), sorted by tag for the look-up by name, and the
// broadcast base address (the last operator station's address, else the last process station's).
#pragma once

#include "protocol/io_value_datagram.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace dcs::qvxdb {

// The kind codes: the live-value numbering 0 AI, 1 TC, 2 RT, 3 AO, 4 DI, 5 DO, 6 AM, 7 DM, 8 TM.
using PointKind = protocol::IoRecordKind;

struct PointTableEntry {
    std::string name; // the whole tag, GBK bytes
    std::int32_t pointNumber = 0;
    PointKind kind = PointKind::AI;
    std::int32_t ordinal = 0; // the record's place in its list and in its live-value memory
};

// A name of exactly this many bytes also stands for the points whose tags begin with it (a
// client's write request has room for no more, and the export lists hold no longer names); a
// shorter name is a whole tag.
inline constexpr std::size_t kShortNameSize = 8;

// The points a name could stand for: consecutive entries of the sorted table.
struct PointMatch {
    int first = -1;        // the first of them, or -1 for none
    std::size_t count = 0; // 0: unknown; 1: the point; more: the name is ambiguous
};

class PointTable {
public:
    // Reads the entries from a point database file (the address text after the lead word only
    // when that is -1); false when the file cannot be opened or read, the table then empty.
    bool ReadPointTable(const std::filesystem::path& file, std::string* error = nullptr);
    // By tag, bytes compared as unsigned values; points of equal tags keep their list order.
    void SortPointTable();
    // What `name` could stand for, after blanks, tabs and line ends are cut from both ends: the
    // points of that whole tag and, for a name of 8 bytes, also those whose tags begin with it.
    PointMatch MatchPoint(std::string_view name) const;
    // The index of the one point `name` stands for, or -1 when it stands for none or for several.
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

// `name` without the blanks, tabs and line ends at either end, as it is looked up.
std::string_view trimmedName(std::string_view name);

// An entry's name from a UTF-8 tag: its GBK bytes.
std::string pointName(std::string_view utf8Tag);

} // namespace dcs::qvxdb
