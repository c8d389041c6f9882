// The test that a name from a stored record, table or download is a plain file name that may be
// joined to a folder.
#pragma once

#include <string_view>

namespace dcs::station {

// A plain file name: not empty, not "." or "..", no folder separator, drive colon or control
// character. A picture, window or program name that is not one counts as missing.
bool IsPlainFileName(std::string_view name);

} // namespace dcs::station
