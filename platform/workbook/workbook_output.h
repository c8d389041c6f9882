// Where the programs put the workbooks they fill: the user's output folder, files of their own
// that appear whole.
#pragma once

#include "platform/bytes/bytes.h"

#include <chrono>
#include <filesystem>
#include <string_view>

namespace dcs::workbook {

// $DCS_WORKBOOK_DIR when set and not empty (created when missing), else a folder of mode 0700 of
// this user under the temporary folder. Throws WorkbookError when it cannot be made, or when the
// folder under the temporary folder belongs to another user or is open to others.
std::filesystem::path workbookOutputFolder();

// Writes a workbook into `folder` as "<base>_<YYYYMMDD>_<hhmmss>.xlsx" (local time; "_2", "_3" ...
// added when that name is taken), mode 0600: first into a temporary file of the folder, then
// renamed, so that the file appears whole or not at all. Returns its path; throws WorkbookError.
std::filesystem::path saveWorkbook(ByteView data, const std::filesystem::path& folder, std::string_view base,
                                   std::chrono::system_clock::time_point when);

} // namespace dcs::workbook
