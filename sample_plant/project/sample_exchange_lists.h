// The sample project's exchange lists of Gateway, made for the turbine-control slave stand-in
// (turbine_slave --slave 7): "Project\DEHI.txt" reads the two numeric points LAB10CF901 and
// HFE10CF901 from the slave's registers 100 and 101; "Project\DEHO.txt" writes generator power
// MKA10CE001, bearing temperature LAB10CT001 and the steam temperatures HAH10CT001 and HAJ10CT001
// into its registers 200 to 203.
#pragma once

#include <filesystem>
#include <string>

namespace dcs::sample {

// The texts of the two files (ASCII, lines ending in CR LF).
std::string SampleExchangeReadList();
std::string SampleExchangeWriteList();

// Writes both into programFolder/Project. Throws FileError.
void WriteSampleExchangeLists(const std::filesystem::path& programFolder);

} // namespace dcs::sample
