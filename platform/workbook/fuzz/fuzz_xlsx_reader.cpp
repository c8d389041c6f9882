// Fuzz entry for the reader of Office Open XML workbooks: any bytes, read whole and by the first
// sheet only, give a workbook or a WorkbookError, never a crash. The limits are low, so that small
// inputs reach the refusals.
#include "platform/workbook/fuzz/read_both_ways.h"
#include "platform/workbook/workbook.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace dcs::workbook;
    const dcs::ByteView bytes(data, size);
    fuzzing::readBothWays([&](const ReadOptions& options) { return readOpenXmlWorkbook(bytes, "fuzz.xlsx", options); },
                          {.maxCellBytes = 1u << 20, .maxInflatedBytes = 2u << 20});
    return 0;
}
