// The one writer of the history data files: every unit - one tick's normal block (with the
// creation block in the same write when it begins its file), one tick's alarm events, one hour or
// day block, one recall record - goes down in one write and is synced before it counts as
// recorded (platform/file's durable append). A unit may carry the block its file begins with: that
// block is written when the unit goes down into a file that is new or empty, and left out
// otherwise, so that a file holds one creation block, at its start, however long its unit waited.
//
// Opening a file that exists (at start, and at every new hour, month, year or day) walks it to
// the end of its last complete unit. Nothing that was recorded is ever cut off or rewritten:
// - Bytes behind the last whole unit - the start of a unit cut short by a crash or a power loss,
//   zeros that a file system left for bytes it never wrote, or damage, wherever it lies - may be
//   records, so the file is set aside (set_aside.h): all its bytes stay under
//   "<name>.damaged-<n>", and its name goes on with a copy of the whole units before them, so that
//   readers find those, and the units appended later, at every moment. The set-aside and both
//   names are logged once it is done; one that fails leaves the file under its name as it is, is
//   logged once with the error, and the unit waits, as for any write that fails.
// - A whole unit that its readers would stop at is no unit of the file either: a normal, hour or
//   day unit stamped with a moment that does not name its file (every unit is stamped with the
//   moment that names it; readers stop at the first unit later than the moment they look for),
//   and a recall record that cannot be measured (a group the definitions do not hold, or a
//   trigger time outside the file's days, see recallTriggerWindow).
// The walk of a file larger than kWalkInTickBytes, and every set-aside, run on a thread of their
// own (file_check.h), so that a large damaged file does not hold up the recording: meanwhile the
// family's units wait in the queue below, and they are written, in order, with the first unit
// appended after the check has ended (or by RetryQueued() or FinishQueued()).
//
// A unit that cannot be written (disk full, I/O error, a folder that cannot be written) is cut
// off again, kept in memory in order and written before the family's next unit, or by
// RetryQueued(); the queue is bounded (DCS_HISTORY_QUEUE_MAX_BYTES, 64 MiB by default), each unit
// counting its bytes and its entry, and units beyond it are counted and logged. An empty unit
// (which only makes its file exist) is not queued behind a unit of its file. A writer that ends
// writes its queued units, waiting for the checks of their files; those still queued then are
// logged.
//
// One thread uses a writer; readers in other threads or processes may read the files meanwhile.
#pragma once

#include "history/files/file_check.h"
#include "history/files/history_paths.h"
#include "history/files/history_source.h"
#include "history/files/recall_file.h"
#include "history/files/set_aside.h"
#include "platform/file/durable_append.h"
#include "platform/log/log.h"

#include <array>
#include <cstdint>
#include <deque>
#include <future>
#include <optional>

namespace dcs::history {

struct HistoryWriterOptions {
    // Bound of the bytes kept for a later write; 0 takes the setting DCS_HISTORY_QUEUE_MAX_BYTES.
    std::size_t queueLimitBytes = 0;
    // The system calls (a test puts its own in between).
    FileOps* ops = nullptr;
    // Called before each step of a set-aside, on the thread that makes it (a test looks at the
    // files there, holds the step, or fails it).
    SetAsideHook beforeSetAsideStep;
};

enum class AppendOutcome {
    Recorded, // on the disk
    Queued,   // kept for a later write (its file cannot be written, or is being checked)
    Dropped,  // the queue was full: counted and logged
};

class HistoryFileWriter {
public:
    // `layouts` measures the records of existing recall files (the loaded definitions' groups).
    HistoryFileWriter(HistoryFolders folders, RecallLayouts layouts, Log& log, HistoryWriterOptions options = {});
    ~HistoryFileWriter();
    HistoryFileWriter(const HistoryFileWriter&) = delete;
    HistoryFileWriter& operator=(const HistoryFileWriter&) = delete;

    // False when the family's file of this moment surely holds a unit already, or a queued unit
    // will be its first; true when the next unit may begin it (a new or empty file, or one being
    // checked, whose whole units are not known yet): a normal unit then carries its creation block.
    bool MayStartNewFile(HistoryFileFamily family, std::int32_t time);

    // Records one unit in the family's file of this moment (queued units of the family first).
    // The first `creationBytes` of the unit are the block that begins a file: written only when
    // the unit goes down into a file that is new or empty.
    AppendOutcome Append(HistoryFileFamily family, std::int32_t time, ByteView unit, std::size_t creationBytes = 0);

    // Writes the queued units that can be written now; true when none is left.
    bool RetryQueued();
    // Writes the queued units, waiting for the checks of their files (those that run, and those
    // that their writing starts); true when none is left.
    bool FinishQueued();

    // Files up to this size are walked in the caller's thread when they are opened.
    static constexpr std::uint64_t kWalkInTickBytes = 1 << 20;

    std::size_t queuedUnits() const;
    // What the queue holds, as its bound counts it: the units' bytes and their entries.
    std::size_t queuedBytes() const { return m_queuedBytes; }
    std::uint64_t droppedUnits() const { return m_droppedTotal; }

private:
    struct QueuedUnit {
        std::filesystem::path path;
        std::int32_t time = 0;
        Bytes bytes;
        std::size_t creationBytes = 0; // the first ones, written only into a new or empty file
    };
    struct RunningCheck {
        std::filesystem::path path;
        bool startsNew = true; // the file will hold no unit
        std::future<FileCheckOutcome> outcome;
    };
    struct Stream {
        DurableAppendFile file;
        std::deque<QueuedUnit> queue;
        bool failing = false;         // the last write failed (logged once until one succeeds)
        std::uint64_t dropped = 0;    // units dropped since the last logged count
        std::uint64_t droppedBytes = 0;
        // The check of a file that runs beside the caller; the family's files wait for it.
        std::optional<RunningCheck> check;
        // The file that the last check found whole (or set aside), appended to by this writer
        // alone since: opened again without a walk.
        std::filesystem::path checked;
        // The file whose set-aside failed last (logged once until it succeeds).
        std::filesystem::path setAsideFailing;
    };

    Stream& stream(HistoryFileFamily family) { return m_streams[static_cast<std::size_t>(family)]; }
    // The family's file of this moment; the path is formed again only when the name changes, so
    // that a tick in the same file looks for no folder and allocates nothing.
    const std::filesystem::path& fileOf(HistoryFileFamily family, std::int32_t time);
    // Opens `file` on `path` for appending. A file that must be walked beside the caller, or set
    // aside, is checked on a thread of its own: the family's files wait for that check.
    FileFailure openFile(DurableAppendFile& file, HistoryFileFamily family, const std::filesystem::path& path,
                         std::int32_t time);
    void startCheck(HistoryFileFamily family, FileCheck check);
    // Takes the outcome of the family's check once it has ended (at once, or waiting for it):
    // true when the file ends in a whole unit now, false when it could not be checked, nothing
    // when no check has ended.
    std::optional<bool> takeCheck(HistoryFileFamily family, bool wait);
    // Takes the checks that have ended and writes the units that waited for them.
    void takeFinishedChecks();
    // Writes one unit into its file (the stream's open file, reopened when the path differs), with
    // its first `creationBytes` when the file is new or empty.
    FileFailure write(HistoryFileFamily family, const std::filesystem::path& path, std::int32_t time,
                      ByteView unit, std::size_t creationBytes);
    bool flush(HistoryFileFamily family);
    AppendOutcome keep(HistoryFileFamily family, const std::filesystem::path& path, std::int32_t time,
                       ByteView unit, std::size_t creationBytes);
    // What a unit of these bytes for this file takes from the queue's bound: its bytes, its entry
    // and the entry's copy of the path.
    static std::size_t queuedCost(const std::filesystem::path& path, std::size_t bytes);
    void noteFailure(HistoryFileFamily family, const std::filesystem::path& path, const FileFailure& f);
    void noteSuccess(HistoryFileFamily family, const std::filesystem::path& path);

    HistoryFolders m_folders;
    RecallLayouts m_layouts;
    Log& m_log;
    FileOps* m_ops;
    std::size_t m_queueLimit;
    SetAsideHook m_setAsideHook;
    std::array<Stream, kHistoryFileFamilies.size()> m_streams;
    struct NamedPath {
        std::string name;
        std::filesystem::path path;
    };
    std::array<NamedPath, kHistoryFileFamilies.size()> m_paths;
    std::size_t m_queuedBytes = 0;
    std::uint64_t m_droppedTotal = 0;
};

} // namespace dcs::history
