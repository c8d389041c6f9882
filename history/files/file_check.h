// The check of an existing history file before units are appended to it: the walk to the end of
// its last whole unit, and the set-aside (set_aside.h) of a file that does not end there. The
// writer runs a check on a thread of its own, beside the recording, when the file is large or a
// set-aside has to be made (history_writer.h).
#pragma once

#include "history/files/history_paths.h"
#include "history/files/history_source.h"
#include "history/files/recall_file.h"
#include "history/files/set_aside.h"
#include "platform/file/durable_append.h"
#include "platform/log/log.h"

#include <cstdint>
#include <filesystem>
#include <optional>

namespace dcs::history {

// Walks a file of the family, whose name the moment `fileTime` forms, to the end of its last
// complete unit (recall records measured with `layouts`, their trigger times bounded by the day of
// `fileTime`, see recallTriggerWindow; a normal, hour or day unit stamped with a moment of another
// file's name ends the walk as Damaged there).
WalkResult walkHistoryFile(const HistorySource& source, HistoryFileFamily family, const RecallLayouts& layouts,
                           std::int32_t fileTime);

struct FileCheck {
    std::filesystem::path path;
    HistoryFileFamily family = HistoryFileFamily::NormalAnalog;
    std::int32_t time = 0;              // a moment that names the file
    std::optional<WalkResult> walk;     // the walk, when it was made already
    bool failedBefore = false;          // its set-aside failed before (logged then)
};

struct FileCheckOutcome {
    WalkResult walk;
    // The file could not be read, or not set aside: it stays under its name as it is.
    FileFailure failure;
    // Set aside under this name (empty: it ended in a whole unit).
    std::filesystem::path aside;
};

// Walks the file (unless that was done) and sets it aside when it does not end in a whole unit.
// The set-aside is logged on `log` once it is done, with both names (and when its names may not
// survive a power loss); one that fails is logged with the file and the error, unless it failed
// before.
FileCheckOutcome checkHistoryFile(const FileCheck& check, const RecallLayouts& layouts, FileOps& ops,
                                  const SetAsideHook& hook, Log& log);

} // namespace dcs::history
