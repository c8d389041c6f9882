// Dorvane's texts (UTF-8) as Qt strings.
#pragma once

#include <QString>

#include <string_view>

namespace dcs::management {

inline QString QText(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

} // namespace dcs::management
