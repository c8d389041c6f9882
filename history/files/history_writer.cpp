// The history files' writer: durable appends, damaged files set aside on opening, and the queue of
// units that could not be written.
#include "history/files/history_writer.h"

#include "platform/settings/settings.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <string>
#include <system_error>

namespace dcs::history {

namespace {

// What a file's operations return while its family waits for the check of a file.
constexpr FileFailure kWaitingForCheck{EINPROGRESS, "wait for the file's check"};

bool waitsForCheck(const FileFailure& f) { return f.error == kWaitingForCheck.error; }

// The unit as it goes into `file`: with its first `creationBytes` only when it begins the file.
ByteView asWritten(const DurableAppendFile& file, ByteView unit, std::size_t creationBytes)
{
    if (!file.exists() || file.size() == 0)
        return unit;
    return unit.subspan(std::min(creationBytes, unit.size()));
}

} // namespace

HistoryFileWriter::HistoryFileWriter(HistoryFolders folders, RecallLayouts layouts, Log& log,
                                     HistoryWriterOptions options)
    : m_folders(std::move(folders)), m_layouts(std::move(layouts)), m_log(log),
      m_ops(options.ops ? options.ops : &systemFileOps()),
      m_queueLimit(options.queueLimitBytes ? options.queueLimitBytes
                                           : static_cast<std::size_t>(settings::historyQueueMaxBytes())),
      m_setAsideHook(std::move(options.beforeSetAsideStep))
{
    for (auto& s : m_streams)
        s.file = DurableAppendFile(*m_ops);
}

HistoryFileWriter::~HistoryFileWriter()
{
    FinishQueued();
    for (const auto family : kHistoryFileFamilies) {
        const Stream& s = stream(family);
        if (!s.queue.empty())
            m_log.message(std::to_string(s.queue.size()) + " history units for " + s.queue.front().path.string() +
                          " and after it could not be written and are lost");
    }
}

std::size_t HistoryFileWriter::queuedUnits() const
{
    std::size_t n = 0;
    for (const auto& s : m_streams)
        n += s.queue.size();
    return n;
}

FileFailure HistoryFileWriter::openFile(DurableAppendFile& file, HistoryFileFamily family,
                                        const std::filesystem::path& path, std::int32_t time)
{
    Stream& s = stream(family);
    if (s.check)
        return kWaitingForCheck; // the family's files wait for it, in order
    if (FileFailure f = file.open(path))
        return f;
    if (!file.exists() || file.size() == 0 || path == s.checked)
        return {};
    FileCheck check{path, family, time, std::nullopt, path == s.setAsideFailing};
    if (file.size() <= kWalkInTickBytes) {
        const HistorySource source = HistorySource::openFile(path);
        if (source.status() != SourceStatus::Opened) {
            file.close();
            return FileFailure{source.status() == SourceStatus::Missing ? ENOENT : EIO, "open for reading"};
        }
        const WalkResult walk = walkHistoryFile(source, family, m_layouts, time);
        if (walk.end == WalkEnd::Complete)
            return {};
        if (walk.end == WalkEnd::ReadError) {
            file.close();
            return FileFailure{EIO, "read"};
        }
        check.walk = walk;
    }
    file.close();
    startCheck(family, std::move(check));
    return kWaitingForCheck;
}

void HistoryFileWriter::startCheck(HistoryFileFamily family, FileCheck check)
{
    Stream& s = stream(family);
    // A file that holds no whole unit begins again empty, and its next unit begins it. Unknown
    // until a large file is walked: its next unit carries its creation block all the same, which
    // is left out when the file holds units.
    const bool startsNew = !check.walk || check.walk->validEnd == 0;
    const std::filesystem::path path = check.path;
    auto run = [this, check = std::move(check)] {
        return checkHistoryFile(check, m_layouts, *m_ops, m_setAsideHook, m_log);
    };
    std::future<FileCheckOutcome> outcome;
    try {
        outcome = std::async(std::launch::async, run);
    } catch (const std::system_error&) {
        outcome = std::async(std::launch::deferred, run); // no thread to be had: done here when taken
    }
    s.check = RunningCheck{path, startsNew, std::move(outcome)};
}

std::optional<bool> HistoryFileWriter::takeCheck(HistoryFileFamily family, bool wait)
{
    Stream& s = stream(family);
    if (!s.check)
        return std::nullopt;
    // (A check that could have no thread of its own is made here, when it is taken.)
    if (!wait && s.check->outcome.wait_for(std::chrono::seconds(0)) == std::future_status::timeout)
        return std::nullopt;
    const FileCheckOutcome outcome = s.check->outcome.get();
    const std::filesystem::path path = std::move(s.check->path);
    s.check.reset();
    if (outcome.failure) {
        // A set-aside that failed was logged by the check; the family's units wait for the next.
        if (outcome.walk.end == WalkEnd::Complete || outcome.walk.end == WalkEnd::ReadError)
            noteFailure(family, path, outcome.failure);
        else
            s.setAsideFailing = path;
        return false;
    }
    if (s.setAsideFailing == path)
        s.setAsideFailing.clear();
    s.checked = path;
    return true;
}

void HistoryFileWriter::takeFinishedChecks()
{
    for (const auto family : kHistoryFileFamilies)
        if (takeCheck(family, false).value_or(false))
            flush(family);
}

bool HistoryFileWriter::FinishQueued()
{
    bool all = true;
    for (const auto family : kHistoryFileFamilies) {
        // The flush may start the check of a waiting unit's file: that one is waited for too. A
        // check or a write that fails ends the waiting.
        while (takeCheck(family, true) != false && !flush(family) && stream(family).check) {
        }
        all = all && stream(family).queue.empty();
    }
    return all;
}

FileFailure HistoryFileWriter::write(HistoryFileFamily family, const std::filesystem::path& path, std::int32_t time,
                                     ByteView unit, std::size_t creationBytes)
{
    Stream& s = stream(family);
    if (!s.file.isOpen() || s.file.path() != path) {
        if (s.file.isOpen() && !s.queue.empty() && s.queue.front().path == path) {
            // A queued unit of an earlier file: that file is opened beside the current one.
            DurableAppendFile other(*m_ops);
            if (FileFailure f = openFile(other, family, path, time))
                return f;
            const FileFailure f = other.append(asWritten(other, unit, creationBytes));
            if (f && s.checked == path)
                s.checked.clear(); // its tail checked again before the next unit
            return f;
        }
        if (FileFailure f = openFile(s.file, family, path, time))
            return f;
    }
    const FileFailure f = s.file.append(asWritten(s.file, unit, creationBytes));
    if (f) {
        s.file.close(); // opened afresh, and its tail checked, before the next unit
        if (s.checked == path)
            s.checked.clear();
    }
    return f;
}

void HistoryFileWriter::noteFailure(HistoryFileFamily family, const std::filesystem::path& path,
                                    const FileFailure& f)
{
    Stream& s = stream(family);
    if (s.failing)
        return;
    s.failing = true;
    m_log.message(path.string() + ": cannot be written (" + f.text() +
                  "); its units are kept in memory and written when it can be written again");
}

void HistoryFileWriter::noteSuccess(HistoryFileFamily family, const std::filesystem::path& path)
{
    Stream& s = stream(family);
    if (s.failing)
        m_log.message(path.string() + ": written again");
    s.failing = false;
    if (s.dropped > 0) {
        m_log.message(std::to_string(s.dropped) + " history units (" + std::to_string(s.droppedBytes) +
                      " bytes) of " + HistoryFolders::folderName(family) +
                      " were not written: the queue of units waiting for their file was full");
        s.dropped = 0;
        s.droppedBytes = 0;
    }
}

bool HistoryFileWriter::flush(HistoryFileFamily family)
{
    Stream& s = stream(family);
    while (!s.queue.empty()) {
        const QueuedUnit& q = s.queue.front();
        if (FileFailure f = write(family, q.path, q.time, q.bytes, q.creationBytes)) {
            if (!waitsForCheck(f))
                noteFailure(family, q.path, f);
            return false;
        }
        noteSuccess(family, q.path);
        m_queuedBytes -= queuedCost(q.path, q.bytes.size());
        s.queue.pop_front();
    }
    return true;
}

std::size_t HistoryFileWriter::queuedCost(const std::filesystem::path& path, std::size_t bytes)
{
    return sizeof(QueuedUnit) + path.native().size() + bytes;
}

AppendOutcome HistoryFileWriter::keep(HistoryFileFamily family, const std::filesystem::path& path,
                                      std::int32_t time, ByteView unit, std::size_t creationBytes)
{
    Stream& s = stream(family);
    // An empty unit only makes its file exist, as the unit queued for the file before it does.
    if (unit.empty() && !s.queue.empty() && s.queue.back().path == path)
        return AppendOutcome::Queued;
    const std::size_t cost = queuedCost(path, unit.size());
    if (m_queuedBytes + cost > m_queueLimit) {
        if (s.dropped == 0)
            m_log.message(path.string() + ": the queue of units waiting for their file is full (" +
                          std::to_string(m_queueLimit) + " bytes); further units are dropped and counted");
        ++s.dropped;
        s.droppedBytes += unit.size();
        ++m_droppedTotal;
        return AppendOutcome::Dropped;
    }
    s.queue.push_back(QueuedUnit{path, time, Bytes(unit.begin(), unit.end()), creationBytes});
    m_queuedBytes += cost;
    return AppendOutcome::Queued;
}

const std::filesystem::path& HistoryFileWriter::fileOf(HistoryFileFamily family, std::int32_t time)
{
    NamedPath& p = m_paths[static_cast<std::size_t>(family)];
    std::string name = HistoryFolders::fileName(family, time);
    if (p.path.empty() || name != p.name) {
        p.path = m_folders.file(family, time);
        p.name = std::move(name);
    }
    return p.path;
}

bool HistoryFileWriter::MayStartNewFile(HistoryFileFamily family, std::int32_t time)
{
    takeFinishedChecks();
    Stream& s = stream(family);
    const std::filesystem::path& path = fileOf(family, time);
    for (const auto& q : s.queue)
        if (q.path == path)
            return false;
    if (!s.file.isOpen() || s.file.path() != path) {
        if (openFile(s.file, family, path, time))
            // A file being checked begins again empty when it holds no whole unit, which is not
            // known before a large one is walked; a file that cannot be opened now may be new.
            return s.check && s.check->path == path ? s.check->startsNew : true;
    }
    return !s.file.exists() || s.file.size() == 0;
}

AppendOutcome HistoryFileWriter::Append(HistoryFileFamily family, std::int32_t time, ByteView unit,
                                        std::size_t creationBytes)
{
    takeFinishedChecks();
    const std::filesystem::path& path = fileOf(family, time);
    if (!flush(family))
        return keep(family, path, time, unit, creationBytes);
    if (FileFailure f = write(family, path, time, unit, creationBytes)) {
        if (!waitsForCheck(f))
            noteFailure(family, path, f);
        return keep(family, path, time, unit, creationBytes);
    }
    noteSuccess(family, path);
    return AppendOutcome::Recorded;
}

bool HistoryFileWriter::RetryQueued()
{
    takeFinishedChecks();
    bool all = true;
    for (const auto family : kHistoryFileFamilies)
        all = flush(family) && all;
    return all;
}

} // namespace dcs::history
