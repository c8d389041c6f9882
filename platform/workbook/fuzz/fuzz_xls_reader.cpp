// Fuzz entry for the reader of old binary workbooks, from memory in this process: any bytes give a
// workbook or a WorkbookError, never a crash. The limit is low, so that small inputs reach the
// refusal.
#include "platform/workbook/compound_file.h"
#include "platform/workbook/workbook.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Binary workbooks begin with their signature; the fuzzer need not find it.
    dcs::Bytes bytes(std::begin(dcs::workbook::kCompoundSignature), std::end(dcs::workbook::kCompoundSignature));
    if (size >= 4 && data[0] == 0xD0 && data[1] == 0xCF)
        bytes.clear();
    bytes.insert(bytes.end(), data, data + size);
    try {
        const auto book = dcs::workbook::readBinaryWorkbook(bytes, "fuzz.xls", {.maxCellBytes = 1u << 20});
        if (book.sheets.empty())
            std::abort();
        for (const auto& sheet : book.sheets)
            (void)sheet.cell(sheet.lastRow(), sheet.lastColumn());
    } catch (const dcs::workbook::WorkbookError&) {
    }
    return 0;
}
