// Setting a damaged history file aside: the file keeps all its bytes under a new name, and its own
// name goes on with a copy of its whole units, so that readers find those (and the units appended
// later) at every moment, also after a crash or a power loss in the middle.
//
// The steps, in this order:
// 1. the whole units are copied into "<name>.whole-units" beside the file,
// 2. and synced;
// 3. the damaged file is kept under its set-aside name "<name>.damaged-<n>" (a hard link, or a
//    copy where the file system has none),
// 4. and the folder synced, so that this name is on the disk before the name changes;
// 5. the copy is renamed over the name;
// 6. the folder is synced, so that the new name survives a power loss.
// Until step 5 the name holds the damaged file, from step 5 on the complete copy; nothing else is
// ever under it, also when the power goes at any moment. A step that fails undoes the steps before
// it (the name keeps the damaged file); a process that ends in the middle leaves at most a copy
// beside the file, which the next set-aside removes, or the damaged file under one name more.
#pragma once

#include "history/files/history_source.h"
#include "platform/file/durable_append.h"

#include <filesystem>
#include <functional>
#include <optional>

namespace dcs::history {

enum class SetAsideStep { CopyWholeUnits, SyncCopy, KeepDamaged, SyncDamagedName, ReplaceName, SyncFolder };

inline constexpr SetAsideStep kSetAsideSteps[] = {SetAsideStep::CopyWholeUnits,  SetAsideStep::SyncCopy,
                                                  SetAsideStep::KeepDamaged,     SetAsideStep::SyncDamagedName,
                                                  SetAsideStep::ReplaceName,     SetAsideStep::SyncFolder};

// Called before each step; a failure it returns stands for the step's own (a test reads the files
// there, or makes the step fail).
using SetAsideHook = std::function<FileFailure(SetAsideStep)>;

// The name a damaged file is set aside under: "<name>.damaged-<n>", the first n from 1 on that
// names no file.
std::filesystem::path setAsideName(const std::filesystem::path& file);
// The name of the copy being made: "<name>.whole-units".
std::filesystem::path wholeUnitsCopyName(const std::filesystem::path& file);
// Whether the file is one of the two above, which a walk through a folder's history files passes
// over.
bool isSetAsideName(const std::filesystem::path& file);

struct SetAsideFailure {
    SetAsideStep step;
    FileFailure failure;
};

// Sets the damaged file `path`, read through `source`, aside as `aside`, and puts a copy of its
// first `wholeUnits` bytes under its name. Nothing when every step succeeded; otherwise the step
// that failed (SyncFolder: the names are in place, but may not survive a power loss).
std::optional<SetAsideFailure> setAsideDamagedFile(const std::filesystem::path& path, const HistorySource& source,
                                                   std::uint64_t wholeUnits, const std::filesystem::path& aside,
                                                   FileOps& ops, const SetAsideHook& hook);

} // namespace dcs::history
