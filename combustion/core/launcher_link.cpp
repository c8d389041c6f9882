// The "KR77" message to the launcher.
#include "combustion/core/launcher_link.h"

#include "platform/ipc/program_window.h"
#include "platform/ipc/window_message.h"
#include "platform/ipc/window_socket.h"

#include <cmath>
#include <limits>

namespace dcs::combustion {

namespace {

// Narrows the velocities and concentrations to float32 and posts them as one record to the
// launcher's window. SendResultsToLauncher looks the window up on every call and encodes nothing
// when none is found.
float narrow(double v)
{
    constexpr double kMax = std::numeric_limits<float>::max();
    if (std::isnan(v))
        return std::numeric_limits<float>::quiet_NaN();
    // Converting a double beyond the float range is undefined in C++, so the infinities are chosen
    // by hand: 1e39 becomes plus infinity.
    if (v > kMax)
        return std::numeric_limits<float>::infinity();
    if (v < -kMax)
        return -std::numeric_limits<float>::infinity();
    return static_cast<float>(v);
}

} // namespace

protocol::GuidanceResults MakeGuidanceResults(const GuidanceOutputs& out)
{
    protocol::GuidanceResults results;
    for (std::size_t i = 0; i < kPipeCount; ++i) {
        results.velocity[i] = narrow(out.V[i]);
        results.concentration[i] = narrow(out.C[i]);
    }
    return results;
}

std::optional<std::string> FindLauncherWindow() { return ipc::findProgramWindow(ipc::kLauncherProgram); }

bool SendResultsToLauncher(const GuidanceOutputs& out)
{
    // No window is remembered between calls, so a launcher that appears later is found by the next
    // one.
    const auto launcher = FindLauncherWindow();
    if (!launcher)
        return false;
    Bytes record;
    encodeGuidanceResults(record, MakeGuidanceResults(out));
    return ipc::postMessage(*launcher, ipc::copyDataMessage(ipc::copyDataTag(protocol::kGuidanceResultsTag), record));
}

} // namespace dcs::combustion
