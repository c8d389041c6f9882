// Reading the exchange configuration: "DEHI.txt" (slave address, the slave's send and receive
// areas, the AM names) and "DEHO.txt" (the AI, RT, TC and AO names), both in the working folder's
// "project" folder, GBK text.
//
// A key ("AM=") counts when a line holds it anywhere; its value is the decimal integer that follows
// the key's length counted from the start of the line (so " AM=3" gives no number), ended by the
// line's end, a blank or a comment. A line that names a key otherwise ("Slave = 7" with blanks,
// "slave=7") is no value either: it is said as such. A marker ("DataAM") counts only as the whole
// line. Lines end in CR LF, LF or CR, and only the line end is taken off. A byte-order mark before
// the first line is skipped; a file in UTF-16 is refused whole (a refused "DEHI.txt" reads and
// writes nothing, a refused "DEHO.txt" writes nothing).
//
// Every number goes through one check, and what it refuses is noted with the file, the line (cut to
// the 80 characters of a list line, control characters escaped) and its text: a value that is no
// whole decimal number ("1OO", "7a"; a count then is 0); a count below 0 (0) or above 200 (200); a
// slave address outside 1..247 or a first register outside 0..65535, which refuses the setting, and
// nothing is read or written for it.
#pragma once

#include "gateways/gateway/core/exchange_tables.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace dcs::gateway {

inline constexpr const char* kConfigMissingText = "找不到数据交换配置文件";

struct ConfigResult {
    int status = 1;                    // 1 read, -1 a file could not be opened
    std::filesystem::path missingFile; // the file that could not be opened
    std::vector<std::string> notes;    // lines for the log: values refused, counts cut, names dropped, markers missing
};

// Reads both files into `tables` (counts, names, settings), which start from their initial values.
// Stops at a file that cannot be opened; what was read before it stays.
ConfigResult ReadExchangeConfig(const std::filesystem::path& workingFolder, ExchangeTables& tables);

// The same from the texts of the two files (GBK); a null text stands for a missing file.
ConfigResult ReadExchangeConfigTexts(const std::string* dehi, const std::string* deho, ExchangeTables& tables);

// The lines of a text, each without its line end (CR LF, LF or CR).
std::vector<std::string_view> SplitConfigLines(std::string_view text);

} // namespace dcs::gateway
