// A fuzz input read as the callers read workbooks: every sheet, and the first sheet only (Nexlo's
// import). Either gives a workbook or a WorkbookError, never a crash; what the whole read accepts,
// the read of the first sheet accepts too, with the same first sheet.
#pragma once

#include "platform/workbook/workbook.h"

#include <bit>
#include <cstdint>
#include <cstdlib>
#include <optional>

namespace dcs::workbook::fuzzing {

// `read(options)` reads the input with the options given.
template <class Read>
void readBothWays(const Read& read, ReadOptions options)
{
    const auto attempt = [&](bool firstSheetOnly) -> std::optional<Workbook> {
        options.firstSheetOnly = firstSheetOnly;
        try {
            return read(options);
        } catch (const WorkbookError&) {
            return std::nullopt;
        }
    };
    const std::optional<Workbook> whole = attempt(false);
    const std::optional<Workbook> first = attempt(true);
    for (const std::optional<Workbook>* book : {&whole, &first}) {
        if (!*book)
            continue;
        if ((*book)->sheets.empty())
            std::abort();
        for (const Sheet& sheet : (*book)->sheets)
            (void)sheet.cell(sheet.lastRow(), sheet.lastColumn());
    }
    if (first && first->sheets.size() != 1)
        std::abort();
    if (!whole)
        return;
    if (!first)
        std::abort();
    const Sheet& a = whole->sheets.front();
    const Sheet& b = first->sheets.front();
    const Cell& last = a.cell(a.lastRow(), a.lastColumn());
    const Cell& same = b.cell(a.lastRow(), a.lastColumn());
    // The numbers by their bits: a cell may hold NaN.
    if (a.name() != b.name() || a.lastRow() != b.lastRow() || a.lastColumn() != b.lastColumn() ||
        last.kind != same.kind || last.text != same.text ||
        std::bit_cast<std::uint64_t>(last.number) != std::bit_cast<std::uint64_t>(same.number))
        std::abort();
}

} // namespace dcs::workbook::fuzzing
