// Fuzz entry for the reader of Office Open XML workbooks: any bytes give a workbook or a
// WorkbookError, never a crash. The limits are low, so that small inputs reach the refusals.
#include "platform/workbook/workbook.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    try {
        const auto book = dcs::workbook::readOpenXmlWorkbook(dcs::ByteView(data, size), "fuzz.xlsx",
                                                             {.maxCellBytes = 1u << 20, .maxInflatedBytes = 2u << 20});
        if (book.sheets.empty())
            std::abort();
        for (const auto& sheet : book.sheets)
            (void)sheet.cell(sheet.lastRow(), sheet.lastColumn());
    } catch (const dcs::workbook::WorkbookError&) {
    }
    return 0;
}
