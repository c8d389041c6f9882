// Loading of the station's run file (its private copy) into the block tables.
//
// The file: int32 N; N int32 block ids in execution order; N entries, each an int32 type code
// followed by that kind's run record, whose length the block-kind catalogue gives. A record
// of a kind the controller keeps no tables for (page connectors, kinds only the editor knows) is
// read past by its length and stays out of the tables; a type code that no writer produces, a
// cut file, a count that does not fit the file, a block id outside 0..500000, a block id that an
// earlier record already has or pin counts other than the kind's refuse the whole file with a
// LoadError naming file and offset.
#pragma once

#include "controller/tables/block_tables.h"
#include "platform/bytes/bytes.h"

#include <filesystem>
#include <ostream>
#include <string>

namespace dcs::controller {

// Builds the block tables from the bytes of a run file; `fileName` names it in errors. Trace
// lines ("Num of Type DFQC is %d") go to `trace`.
BlockTables readControlProgram(ByteView data, const std::string& fileName, std::ostream& trace);

// Reads the run-file copy. Creates the (empty) trace file "ReadDOVO.DEBUG" in the working
// folder first (it stays empty: a failure leaves as the LoadError, which start-up logs).
BlockTables loadControlProgram(const std::filesystem::path& runFileCopy,
                               const std::filesystem::path& workingFolder, std::ostream& trace);

} // namespace dcs::controller
