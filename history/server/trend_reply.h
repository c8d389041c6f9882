// The trend curves of "HRT": 600 samples per requested point over the request's period, from the
// normal files (source 0), the hour file (1) or the day file (2), read in one pass over each file
// for all points and samples.
#pragma once

#include "history/files/history_paths.h"
#include "protocol/history_request.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace dcs::history {

using TrendSampleTimes = std::array<std::int32_t, protocol::kTrendSamples>;

// Source 0: the period in whole minutes, as seconds, over 600; sample k at start + k x step, cut
// to whole seconds.
TrendSampleTimes trendSampleTimes(std::int32_t start, std::int32_t end);
// Sources 1 and 2: the same step in whole minutes, from the start cut to its local hour.
TrendSampleTimes trendStatisticsSampleTimes(std::int32_t start, std::int32_t end);

// The "HST" body, or nothing (with the reason in `error`) for an invalid request (an end before the
// start, a source other than 0, 1 and 2) or a normal file that cannot be opened ("打开文件错误！").
// A sample for which no record of the point was read, or no statistics block of its own hour
// (day), carries the sample before forward (0.0 for the first).
std::optional<Bytes> TrendValuesBody(const protocol::HistoryRequest& request, const HistoryFolders& folders,
                                     std::string* error = nullptr);

} // namespace dcs::history
