// The sample project in a program folder, as the main job builds it and the plant's tests use it:
// the point database of the plant's point list, the controllers' station databases, both stations'
// diagrams compiled into run and faceplate files, the pictures of the graphics editor and the two
// operator stations with the picture library, the controller address file, the user table, the
// history definitions, Nexlo's export template, the report program's template and report list and
// Gateway's exchange lists.
#pragma once

#include "pointdb/point_database.h"

#include <filesystem>

namespace dcs::sample {

// The point database of the sample plant's point list. Throws CsvError (a damaged list).
PointDatabase SamplePointDatabase();

// "Zalto.txt": the controller host 127.0.0.1, the broadcast address 127.255.255.255 of the
// loopback (every program of this host that listens for the controllers' datagrams gets its own
// copy) and the simulator host 127.0.0.1.
void WriteControllerAddresses(const std::filesystem::path& programFolder);

// Writes the whole project (the diagram compiler's messages go to standard output). False when a
// diagram did not compile. Throws FileError when a file cannot be written.
bool WriteSampleProject(const std::filesystem::path& programFolder);

} // namespace dcs::sample
