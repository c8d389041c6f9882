// The run-file upload: every block named in the station's run file reads its run record back,
// so the values of the run file replace those of the diagram in memory.
#pragma once

#include "diagram/compiler/compile_messages.h"
#include "diagram/model/dovo_doc.h"

#include <filesystem>
#include <functional>

namespace dcs::diagram {

enum class UploadStatus { Cancelled, NoFile, Refused, Done };

// The run file the station's controller runs, below the folder (empty: the program folder): the
// controller process keeps its own copy "\Project\Fbd\n_ps_%d.fbd" of the compiled run file, and
// online parameter changes go into that copy; without such a copy, the compiled run file
// "\Project\Fbd\ps_%d.fbd".
std::filesystem::path RunningRunFilePath(const std::filesystem::path& programFolder, int station);

// Asks "请问是否真需要上传下位正在运行的文件？" through `confirm` (true = Yes), then reads the run
// file the station's controller runs (RunningRunFilePath). A missing file ends silently. The file is checked whole before any block changes: every entry must name a block of
// the diagram and every record must begin with that block's type code, sequence number,
// computation class and pin counts and be complete; otherwise a message names the first bad entry
// and nothing changes. A record whose own fields its block refuses puts every block back as it
// was. Station input connectors then take their partner's page and block number from the source
// station's diagram.
UploadStatus UploadRunFile(CDovoDoc& doc, const std::filesystem::path& programFolder, Log& messages,
                           const std::function<bool(const Message&)>& confirm);

// The same on the bytes of a run file (no question asked).
UploadStatus UploadRunRecords(CDovoDoc& doc, ByteView file, const std::filesystem::path& programFolder,
                              Log& messages);

} // namespace dcs::diagram
