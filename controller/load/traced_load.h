// Reading a start-up file with a trace file beside it: the trace file is created (or emptied)
// first and stays empty; a LoadError on the way goes to the caller, which logs it.
#pragma once

#include "controller/load/load_error.h"
#include "platform/bytes/bytes.h"
#include "platform/file/file.h"

#include <filesystem>
#include <fstream>
#include <string>

namespace dcs::controller {

// Reads `file` whole and returns parse(data, file name). `what` names the file in the message of
// a read failure ("cannot read the <what>: ...").
template <class Parse>
auto loadTraced(const std::filesystem::path& file, const std::filesystem::path& traceFile,
                const char* what, Parse&& parse)
{
    std::ofstream traceOut(traceFile, std::ios::trunc | std::ios::binary);
    if (!traceOut)
        throw LoadError("cannot create " + traceFile.string(), kExitCannotOpen);
    Bytes data;
    try {
        data = readFile(file);
    } catch (const FileError& e) {
        throw LoadError(std::string("cannot read the ") + what + ": " + e.what(), kExitCannotOpen);
    }
    return parse(data, file.string());
}

} // namespace dcs::controller
