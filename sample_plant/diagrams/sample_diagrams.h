// The diagrams of the sample project (the points of sample_plant/project/points.csv), built as an engineer
// would draw them:
//   station 1: AI terminal LAB10CP001 -> PID -> manual/auto station -> AO terminal LAB10AA101;
//              a step sequencer, started 2 s after the start (integrator and comparator), of three
//              timed steps (4, 6 and 4 s) whose steps 1 and 3 demand start and stop of a device
//              drive in automatic mode, which holds DO LAB10AP001XA01 (start) or LAB10AP001XA02
//              (stop) until the opposite command (an operator's too), with DI LAB10AP001XB01 as
//              its feedback and NOT XB01 AND DI LAB10AP001XB02 as its trip;
//              constant kSharedValue -> NETAO (page 2) for station 2;
//   station 2: NETAI reading station 1's NETAO -> AM terminal HFE10CF901;
//              AI terminal HFE10CP001 -> AO terminal HFE10AA101; DI HFE10AN001XB01 -> DO HFE10AN001XA01.
#pragma once

#include "diagram/model/dovo_doc.h"
#include "runfile/type_codes.h"

#include <filesystem>
#include <memory>

namespace dcs::sample {

// The value station 1 sends to station 2, which station 2 writes into its AM point HFE10CF901 (72).
inline constexpr double kSharedValue = 42.5;
inline constexpr int kSharedPoint = 72;

// Where a control block of a sample station's diagram lies, as the operator pictures address it:
// its computation sequence number, its page and its number in that page.
struct SampleBlock {
    int sequence = 0;
    int page = 0;
    int pageBlock = 0;
};
// The first block of the kind in the station's diagram; all zero when it has none.
SampleBlock FindSampleBlock(int station, runfile::TypeCode kind);

// The diagram of a sample station (1 or 2); station 2 names the NETAO of station 1's diagram.
std::unique_ptr<diagram::CDovoDoc> BuildSampleDiagram(int station);

// Writes "Project\Fbd\dovo_<n>.fbd" of both stations below the folder and compiles them (run and
// faceplate files). Messages go to standard output. Returns false when a compilation failed.
bool WriteSampleDiagrams(const std::filesystem::path& programFolder);

} // namespace dcs::sample
