// The export lists ".\IMlist1.ini" .. ".\IMlist4.ini": which point each register of a serial
// block feeds. Section "AM_BEGIN": "AMCOUNT" and "AM%d" = name, range upper, range lower[, flag];
// section "DM_BEGIN": "DMCOUNT" and "DM%d" = name[, flag]. A non-zero flag also broadcasts the write.
#pragma once

#include "platform/bytes/bytes.h"
#include "platform/log/log.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace dcs::qvxdb {

inline constexpr std::size_t kExportListCount = 4;
inline constexpr std::size_t kExportSectionSize = 256;
// Point names are at most this many bytes.
inline constexpr std::size_t kPointNameSize = 8;

struct ExportAmEntry {
    std::string name; // GBK bytes
    double upper = 0;
    double lower = 0;
    std::int32_t flag = 0;
};

struct ExportDmEntry {
    std::string name; // GBK bytes
    std::int32_t flag = 0;
};

struct ExportList {
    std::vector<ExportAmEntry> am;
    std::vector<ExportDmEntry> dm;
};

using ExportLists = std::array<ExportList, kExportListCount>;

// The file name of list 1 .. 4.
std::string exportListFile(int list);

// Reads the four files from the program folder. A name of more than 8 bytes, or a number that is
// not one (a count or a flag that is no whole number, a range value that is no finite decimal
// number: digits running on into other characters such as "1O0", "nan", "inf", a flag beyond
// int32) is refused with a line naming the file, the key and the value: such an entry is not
// taken, and such a count reads no key. A number ends at the next comma, the end of the value or a
// blank.
ExportLists ReadExportLists(const std::filesystem::path& programFolder, Log& log);
// One list from the bytes of its file; `fileName` names the file in the log lines.
ExportList ParseExportList(ByteView bytes, const std::string& fileName, Log& log);

} // namespace dcs::qvxdb
