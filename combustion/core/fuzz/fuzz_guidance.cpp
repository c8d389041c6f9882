// Fuzz entry for the readings of the shared area: any 256 bytes (shorter inputs are padded with
// zeros) go through two computation steps, the record to the launcher and the drawing of both
// pages. Velocities must stay in [0, 80] and concentrations finite and not negative; nothing may
// crash or convert a value out of its type's range.
#include "combustion/core/guidance_area.h"
#include "combustion/core/guidance_pages.h"
#include "combustion/core/launcher_link.h"
#include "platform/draw/recording_context.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace dcs::combustion;
    dcs::Bytes area(kGuidanceInputBytes, 0);
    std::copy_n(data, std::min(size, area.size()), area.begin());
    const GuidanceInputs in = ReadGuidanceInputs(area);
    GuidanceFilters filters;
    GuidanceOutputs out;
    bool initialised = false;
    for (int tick = 0; tick < 2; ++tick)
        ComputeAirAndPowder(in, initialised, filters, out);
    for (std::size_t i = 0; i < kPipeCount; ++i)
        if (!(out.V[i] >= 0 && out.V[i] <= 80) || !std::isfinite(out.C[i]) || out.C[i] < 0)
            std::abort();
    (void)MakeGuidanceResults(out);
    for (const auto page : {GuidancePage::Chart, GuidancePage::Parameters}) {
        dcs::RecordingContext dc;
        DrawGuidancePage(dc, page, {kPrintWidth, kPrintHeight}, in, out);
    }
    return 0;
}
