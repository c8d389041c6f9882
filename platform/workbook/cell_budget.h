// What the readers build from one workbook, counted against a limit (kMaxCellBytes as a rule): a
// file of a few kilobytes could otherwise ask for gigabytes (one long shared string shown in many
// cells, millions of sheet entries).
#pragma once

#include "platform/workbook/workbook.h"

#include <cstdint>
#include <string>

namespace dcs::workbook {

class CellBudget {
public:
    // `file` names the workbook in the error; it must outlive the budget. `limit` is in bytes, a
    // whole number of MiB (the error names it in MiB).
    explicit CellBudget(const std::string& file, std::uint64_t limit = kMaxCellBytes) : m_file(file), m_limit(limit) {}

    // Counts a cell or a shared string of `textBytes` bytes of text, before it is built; throws the
    // WorkbookError that names the file once the workbook goes beyond the limit.
    void take(std::size_t textBytes) { count(textBytes + kCellShareBytes); }
    // The same for a sheet of the workbook's list, named in `nameBytes` bytes.
    void takeSheet(std::size_t nameBytes) { count(nameBytes + kSheetShareBytes); }

private:
    void count(std::uint64_t bytes)
    {
        m_used += bytes;
        if (m_used > m_limit)
            failReading(m_file, "工作表、单元格和文字超过" + std::to_string(m_limit >> 20) + " MiB");
    }

    const std::string& m_file;
    std::uint64_t m_limit;
    std::uint64_t m_used = 0;
};

} // namespace dcs::workbook
