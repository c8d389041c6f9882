// Fuzz entry for the reader of old binary workbooks, from memory in this process: any bytes, read
// whole and by the first sheet only, give a workbook or a WorkbookError, never a crash. The limit
// is low, so that small inputs reach the refusal.
#include "platform/workbook/compound_file.h"
#include "platform/workbook/fuzz/read_both_ways.h"
#include "platform/workbook/workbook.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace dcs::workbook;
    // Binary workbooks begin with their signature; the fuzzer need not find it.
    dcs::Bytes bytes(std::begin(kCompoundSignature), std::end(kCompoundSignature));
    if (size >= 4 && data[0] == 0xD0 && data[1] == 0xCF)
        bytes.clear();
    bytes.insert(bytes.end(), data, data + size);
    fuzzing::readBothWays([&](const ReadOptions& options) { return readBinaryWorkbook(bytes, "fuzz.xls", options); },
                          {.maxCellBytes = 1u << 20});
    return 0;
}
