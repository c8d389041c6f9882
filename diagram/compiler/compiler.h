// The compiler: checks a station's diagram, resolves every block input to the block output that
// feeds it (through page connectors), orders the executable blocks, and writes the run file
// "\Project\Fbd\ps_%d.fbd", the faceplate file "\Project\Fbd\graph_%d.fbd" and the diagram file.
#pragma once

#include "diagram/compiler/compile_messages.h"
#include "diagram/model/dovo_doc.h"
#include "platform/bytes/bytes.h"

#include <filesystem>
#include <span>
#include <vector>

namespace dcs::diagram {

class IDiagramView;

struct CompileOptions {
    // "单站编译": station-to-station inputs are not compared with the peer stations' diagrams.
    bool singleStation = false;
    // Folder below which "Project\Fbd" lies; empty: the program folder.
    std::filesystem::path programFolder;
};

struct CompileResult {
    bool ok = false;
    int deferrals = 0;
    std::vector<int> order; // sequence numbers of the run file, first to run first
};

// Compiles the document. Every check failure shows its message, brings its block into view (when
// a view hook is given) and ends the compilation without writing a file. Besides the wiring
// checks, every record is checked against the block-kind catalogue before anything is written: a
// sequence number used twice, a line on an input beyond the 20 whose sources the run record
// carries, a station input connector whose key is not the sequence number of the output connector
// it names (refused, not refreshed: the engineer confirms its dialog again), an object without a
// run record (plain rectangle, text) that runs or
// feeds an input, a class whose run record or faceplate record is not complete yet, and a record
// whose length, type code or pins differ from the catalogue are refused. The three files are
// replaced together: all temporaries are written first, then renamed; when one fails all three old
// files stay. The success message follows only when all were written.
// Every block's m_view becomes `compilingView`. Every block class is registered first
// (RegisterBlockClasses), for the peer stations' diagrams.
CompileResult Compile(CDovoDoc& doc, const CompileOptions& options, Log& messages,
                      ICompileView* view = nullptr, IDiagramView* compilingView = nullptr);

// The files' paths for a station below a program folder (empty: the program folder).
std::filesystem::path RunFilePath(const std::filesystem::path& programFolder, int station);
std::filesystem::path FaceplateFilePath(const std::filesystem::path& programFolder, int station);
std::filesystem::path DiagramFilePath(const std::filesystem::path& programFolder, int station);

// Whether a type code's blocks go into the faceplate file (the object list of the control blocks,
// in document order).
bool IsFaceplateType(int typeCode);

// The page title the view shows for a page: the text after the first 8 characters of the first
// page-list entry whose leading number is the page; empty when none.
std::string PageTitle(const CDovoDoc& doc, int page);

} // namespace dcs::diagram
