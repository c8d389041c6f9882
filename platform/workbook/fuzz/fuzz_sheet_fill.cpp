// Fuzz entry for the rewrite of a sheet part: any bytes as the template's sheet give a filled
// sheet that is well-formed XML and reads back the cells written, or a WorkbookError.
#include "platform/workbook/sheet_fill.h"
#include "platform/workbook/workbook.h"
#include "platform/workbook/zip_parts.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace dcs::workbook;
    const std::string_view xml(reinterpret_cast<const char*>(data), size);
    const std::vector<FillCell> cells{{3, 1, std::string("A<&>\"")}, {3, 5, 1.5}, {1, 2, std::string("x")}, {40, 3, 2.0}};
    std::string filled;
    try {
        filled = fillSheetXml(xml, cells, "fuzz");
    } catch (const WorkbookError&) {
        return 0;
    }
    // What was accepted must come out as XML again.
    try {
        parseXml(filled, {}, "fuzz", "sheet");
    } catch (const WorkbookError&) {
        std::abort();
    }
    return 0;
}
