// The diagrams of the sample project (tools/sample_project/points.csv), built as an engineer
// would draw them:
//   station 1: AI terminal LAB10CP001 -> PID -> AO terminal LAB10AA101; a logic chain
//              DI LAB10AP001XB01 -> NOT -> AND (with DI LAB10AP001XB02) -> DO LAB10AP001XA01;
//              constant kSharedValue -> NETAO (page 2) for station 2;
//   station 2: NETAI reading station 1's NETAO -> AM terminal HFE10CF901;
//              AI terminal HFE10CP001 -> AO terminal HFE10AA101; DI HFE10AN001XB01 -> DO HFE10AN001XA01.
#pragma once

#include "diagram/model/dovo_doc.h"

#include <filesystem>
#include <memory>

namespace dcs::tools {

// The value station 1 sends to station 2, which station 2 writes into its AM point HFE10CF901 (72).
inline constexpr double kSharedValue = 42.5;
inline constexpr int kSharedPoint = 72;

// The diagram of a sample station (1 or 2); station 2 names the NETAO of station 1's diagram.
std::unique_ptr<diagram::CDovoDoc> BuildSampleDiagram(int station);

// Writes "Project\Fbd\dovo_<n>.fbd" of both stations below the folder and compiles them (run and
// faceplate files). Messages go to standard output. Returns false when a compilation failed.
bool WriteSampleDiagrams(const std::filesystem::path& programFolder);

} // namespace dcs::tools
