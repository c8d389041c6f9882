// The results handed to the launcher once a second: the copy-data message "KR77" with the
// velocities and concentrations as float32, sent to the window whose class the launcher publishes
// under "software\Local KR7700 DCS\KR7700启动\Initialization\" (value "ClassName").
#pragma once

#include "combustion/core/guidance_computation.h"
#include "protocol/guidance_results.h"

#include <optional>
#include <string>

namespace dcs::combustion {

// The results narrowed to float32 (a value beyond the float range becomes an infinity).
protocol::GuidanceResults MakeGuidanceResults(const GuidanceOutputs& out);

// The launcher's window class when its key opens and a window of that class exists.
std::optional<std::string> FindLauncherWindow();

// Sends the results to the launcher's window; false, silently, when there is none or it did not
// take the message.
bool SendResultsToLauncher(const GuidanceOutputs& out);

} // namespace dcs::combustion
