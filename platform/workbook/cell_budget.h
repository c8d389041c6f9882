// What the readers build from one workbook, counted against kMaxCellBytes: a file of a few
// kilobytes could otherwise ask for gigabytes (one long shared string shown in many cells).
#pragma once

#include "platform/workbook/workbook.h"

#include <cstdint>
#include <string>

namespace dcs::workbook {

class CellBudget {
public:
    // `file` names the workbook in the error; it must outlive the budget.
    explicit CellBudget(const std::string& file) : m_file(file) {}

    // Counts a cell or a shared string of `textBytes` bytes of text, before it is built; throws the
    // WorkbookError that names the file once the workbook goes beyond the limit.
    void take(std::size_t textBytes)
    {
        m_used += textBytes + kCellShareBytes;
        if (m_used > kMaxCellBytes)
            failReading(m_file, "单元格和文字超过" + std::to_string(kMaxCellBytes >> 20) + " MiB");
    }

private:
    const std::string& m_file;
    std::uint64_t m_used = 0;
};

} // namespace dcs::workbook
