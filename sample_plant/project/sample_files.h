// The sample project's data files, built into the program: the plant's point list (the text the
// database program's stand-in reads, points.csv), Nexlo's export template and the instant report's
// template.
#pragma once

#include "platform/bytes/bytes.h"

#include <string_view>

namespace dcs::sample {

// The point list of the sample plant (UTF-8).
std::string_view SamplePointList();
// The bytes of "Nexlo导出模板.xltx".
ByteView NexloExportTemplate();
// The bytes of the report program's template "即时报表.xltx".
ByteView InstantReportTemplate();

} // namespace dcs::sample
