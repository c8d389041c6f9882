// Reading an old binary workbook through freexl: every worksheet with its name and cells.
#include "platform/workbook/workbook.h"

#include <freexl.h>

#include <cstdio>
#include <memory>

namespace dcs::workbook {

namespace {

[[noreturn]] void fail(const std::string& name, const std::string& reason)
{
    throw WorkbookError("文件“" + name + "”无法读取: " + reason);
}

// Days since 1899-12-30 of "YYYY-MM-DD", "YYYY-MM-DD hh:mm:ss" or "hh:mm:ss".
double serialOf(int type, const char* text)
{
    int y = 0, m = 0, d = 0, hh = 0, mm = 0, ss = 0;
    if (type == FREEXL_CELL_TIME) {
        if (std::sscanf(text, "%d:%d:%d", &hh, &mm, &ss) != 3)
            return 0;
        return (hh * 3600 + mm * 60 + ss) / 86400.0;
    }
    if (std::sscanf(text, "%d-%d-%d %d:%d:%d", &y, &m, &d, &hh, &mm, &ss) < 3)
        return 0;
    y -= m <= 2;
    const int era = (y >= 0 ? y : y - 399) / 400;
    const int yoe = y - era * 400;
    const int doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    const long days = static_cast<long>(era) * 146097 + doe - 719468;
    return static_cast<double>(days + 25569) + (hh * 3600 + mm * 60 + ss) / 86400.0;
}

struct Handle {
    const void* h = nullptr;
    ~Handle()
    {
        if (h)
            freexl_close(h);
    }
};

} // namespace

Workbook readBinaryWorkbook(const std::filesystem::path& file, const std::string& name)
{
    Handle handle;
    const int opened = freexl_open(file.c_str(), &handle.h);
    if (opened != FREEXL_OK || !handle.h)
        fail(name, "不是正确的二进制工作簿 (代码 " + std::to_string(opened) + ")");
    unsigned int sheets = 0;
    if (freexl_get_info(handle.h, FREEXL_BIFF_SHEET_COUNT, &sheets) != FREEXL_OK || sheets == 0)
        fail(name, "工作簿中没有工作表");
    unsigned int password = 0;
    if (freexl_get_info(handle.h, FREEXL_BIFF_PASSWORD, &password) == FREEXL_OK && password == FREEXL_BIFF_OBFUSCATED)
        fail(name, "工作簿受密码保护");
    Workbook book;
    for (unsigned int i = 0; i < sheets && i <= 0xFFFF; ++i) {
        const char* sheetName = nullptr;
        if (freexl_get_worksheet_name(handle.h, static_cast<unsigned short>(i), &sheetName) != FREEXL_OK)
            fail(name, "工作表已损坏");
        Sheet& sheet = book.sheets.emplace_back(sheetName ? sheetName : "");
        unsigned int rows = 0;
        unsigned short columns = 0;
        if (freexl_select_active_worksheet(handle.h, static_cast<unsigned short>(i)) != FREEXL_OK ||
            freexl_worksheet_dimensions(handle.h, &rows, &columns) != FREEXL_OK)
            fail(name, "工作表已损坏");
        for (unsigned int r = 0; r < rows; ++r)
            for (unsigned short c = 0; c < columns; ++c) {
                FreeXL_CellValue v{};
                if (freexl_get_cell_value(handle.h, r, c, &v) != FREEXL_OK)
                    continue;
                Cell cell;
                switch (v.type) {
                case FREEXL_CELL_INT:
                    cell = Cell{CellKind::Value, {}, static_cast<double>(v.value.int_value)};
                    break;
                case FREEXL_CELL_DOUBLE:
                    cell = Cell{CellKind::Value, {}, v.value.double_value};
                    break;
                case FREEXL_CELL_TEXT:
                case FREEXL_CELL_SST_TEXT:
                    cell = Cell{CellKind::Text, v.value.text_value ? v.value.text_value : "", 0};
                    break;
                case FREEXL_CELL_DATE:
                case FREEXL_CELL_DATETIME:
                case FREEXL_CELL_TIME:
                    cell = Cell{CellKind::Value, {}, serialOf(v.type, v.value.text_value ? v.value.text_value : "")};
                    break;
                default:
                    continue;
                }
                sheet.set(static_cast<std::int32_t>(r + 1), c + 1, std::move(cell));
            }
    }
    return book;
}

} // namespace dcs::workbook
