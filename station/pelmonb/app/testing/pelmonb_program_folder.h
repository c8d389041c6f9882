// Test support of PelmonB as a program: a program folder it starts in without a box.
#pragma once

#include <filesystem>

namespace dcs::station::pelmonb::test {

// "Project/InitShow.txt" naming two empty pictures "start.grap" and "b.grap" of
// "Project/Graph", 1000 x 800 each, the menu picture 1000 x 100 at (0, 700).
void WriteProgramFolder(const std::filesystem::path& home);

} // namespace dcs::station::pelmonb::test
