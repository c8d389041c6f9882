// A script of units for the crash and power-cut tests: unit `seq` of each family, told apart by
// its content, and the check that a folder holds every unit reported as recorded, in order, and
// nothing that is not a unit of the script.
#pragma once

#include "history/files/history_paths.h"
#include "history/files/history_writer.h"

#include <map>
#include <set>
#include <string>
#include <vector>

namespace script {

using dcs::Bytes;
using dcs::history::HistoryFileFamily;

// The definitions whose recall group 1 measures the script's recall records.
dcs::history::HistoryDefinitions definitions();

// The units are numbered from 1 to kMaxSeq.
inline constexpr int kMaxSeq = 120;

// Every other analog normal block of up to 25000 records (200 KB) from now on, in place of 700:
// large enough for a kill to tear one in its write (the crash test and its writer child both call
// it).
void useLargeUnits();

// The moment of unit `seq`: it names the unit's file, so that new files and new folders
// come every few units.
std::int32_t timeOf(HistoryFileFamily family, int seq);

// The pieces that a walk of the file finds of unit `seq` (blocks, events or records), in order;
// the first normal block of a new file is the creation block.
std::vector<Bytes> piecesOf(HistoryFileFamily family, int seq, bool newFile);

// Writes unit `seq` through the writer (carrying the creation block where its file may be new).
dcs::history::AppendOutcome append(dcs::history::HistoryFileWriter& writer, HistoryFileFamily family, int seq);

// The set-aside crash test's analog normal file: three blocks, the third one damaged; its first
// two blocks; and the unit appended at `time` behind them.
struct SetAsideFixture {
    Bytes damaged;
    Bytes whole;
    Bytes next;
    std::int32_t time = 0;
};
SetAsideFixture setAsideFixture();

struct Check {
    bool ok = true;
    std::string problem;
    int lastSeq = 0; // the last unit found
};
// Walks every file of the family below `home` (set-aside copies passed over): each must hold only
// pieces of the script, in order, a creation block only as its first piece, all pieces of every
// unit in `recorded`, and the file of the last of them must read to its end.
Check check(const std::filesystem::path& home, HistoryFileFamily family, const std::set<int>& recorded);

} // namespace script
