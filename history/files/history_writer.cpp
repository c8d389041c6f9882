// The history files' writer: durable appends, damaged files set aside on opening, and the queue of
// units that could not be written.
#include "history/files/history_writer.h"

#include "history/files/alarm_file.h"
#include "history/files/normal_file.h"
#include "history/files/statistics_file.h"
#include "platform/settings/settings.h"

#include <algorithm>
#include <cerrno>
#include <string>

namespace dcs::history {

namespace {

// Whether a unit's time names the file of `fileTime`: every normal, hour and day unit is stamped
// with the moment whose name its file bears. The moments of one name form one stretch of time, so
// a name is formed only for a time outside the stretch seen so far.
class FileMoments {
public:
    FileMoments(HistoryFileFamily family, std::int32_t fileTime)
        : m_family(family), m_name(HistoryFolders::fileName(family, fileTime)), m_first(fileTime), m_last(fileTime)
    {
    }
    bool holds(std::int32_t time)
    {
        if (time >= m_first && time <= m_last)
            return true;
        if (HistoryFolders::fileName(m_family, time) != m_name)
            return false;
        m_first = std::min(m_first, time);
        m_last = std::max(m_last, time);
        return true;
    }

private:
    HistoryFileFamily m_family;
    std::string m_name;
    std::int32_t m_first;
    std::int32_t m_last;
};

template <class Walker, class Unit>
WalkResult walkAll(Walker& walker)
{
    Unit unit;
    while (walker.next(unit)) {
    }
    return walker.result();
}

// Walks to the end of the last whole unit; a unit stamped outside the file's moments ends the walk
// as damage in its time field (readers that look for a moment stop at a later one, so nothing
// behind it would be found).
template <class Walker, class Unit>
WalkResult walkStamped(Walker& walker, const HistorySource& source, FileMoments moments)
{
    Unit unit;
    while (walker.next(unit)) {
        if (!moments.holds(unit.time))
            return WalkResult{WalkEnd::Damaged, unit.offset, source.size(), unit.offset, sizeof(std::int32_t)};
    }
    return walker.result();
}

} // namespace

WalkResult walkHistoryFile(const HistorySource& source, HistoryFileFamily family, const RecallLayouts& layouts,
                           std::int32_t fileTime)
{
    switch (family) {
    case HistoryFileFamily::NormalAnalog:
    case HistoryFileFamily::NormalDigital: {
        NormalFileWalker w(source, family == HistoryFileFamily::NormalAnalog ? NormalFileKind::Analog
                                                                             : NormalFileKind::Digital);
        return walkStamped<NormalFileWalker, NormalBlock>(w, source, FileMoments(family, fileTime));
    }
    case HistoryFileFamily::Alarm: {
        // An event carries the alarm time of its point's live record, which the file's month does
        // not bound.
        AlarmFileWalker w(source);
        return walkAll<AlarmFileWalker, StoredAlarmEvent>(w);
    }
    case HistoryFileFamily::Hour:
    case HistoryFileFamily::Day: {
        StatisticsFileWalker w(source);
        return walkStamped<StatisticsFileWalker, StatisticsBlock>(w, source, FileMoments(family, fileTime));
    }
    case HistoryFileFamily::Recall: {
        const auto [earliest, latest] = recallTriggerWindow(fileTime);
        RecallFileWalker w(source, layouts, earliest, latest);
        return walkAll<RecallFileWalker, RecallRecord>(w);
    }
    }
    return {};
}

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
    if (FileFailure f = file.open(path))
        return f;
    if (!file.exists() || file.size() == 0)
        return {};
    const HistorySource source = HistorySource::openFile(path);
    if (source.status() != SourceStatus::Opened) {
        file.close();
        return FileFailure{source.status() == SourceStatus::Missing ? ENOENT : EIO, "open for reading"};
    }
    const WalkResult walk = walkHistoryFile(source, family, m_layouts, time);
    switch (walk.end) {
    case WalkEnd::Complete:
        break;
    case WalkEnd::ReadError:
        file.close();
        return FileFailure{EIO, "read"};
    case WalkEnd::Unmeasurable:
    case WalkEnd::Incomplete:
    case WalkEnd::Damaged:
        return setAside(file, path, source, walk);
    }
    return {};
}

FileFailure HistoryFileWriter::setAside(DurableAppendFile& file, const std::filesystem::path& path,
                                        const HistorySource& source, const WalkResult& walk)
{
    const std::filesystem::path aside = setAsideName(path);
    const std::string whole = std::to_string(walk.validEnd) + " bytes of whole units before them";
    const bool retry = m_setAsideFailing == path;
    if (!retry)
        m_log.message(path.string() + ": the " + std::to_string(walk.size - walk.validEnd) + " bytes from offset " +
                      std::to_string(walk.validEnd) + " on " +
                      (walk.end == WalkEnd::Incomplete
                           ? "are not a whole unit (one cut short by a crash or a power loss, or damaged)"
                       : walk.end == WalkEnd::Unmeasurable
                           ? "are no record that its readers can measure (a recall group the definitions do not "
                             "hold, or a trigger time outside the file's days)"
                           : "are no unit of the file (damaged)") +
                      "; it is set aside as " + aside.string() + " and " + path.string() + " begins again with the " +
                      whole);
    file.close();
    const std::optional<SetAsideFailure> failed =
        setAsideDamagedFile(path, source, walk.validEnd, aside, *m_ops, m_setAsideHook);
    if (failed && failed->step != SetAsideStep::SyncFolder) {
        if (!retry)
            m_log.message(path.string() + ": it could not be set aside (" + failed->failure.text() +
                          "), so it stays as it is and its units wait until it can be");
        m_setAsideFailing = path;
        return failed->failure;
    }
    if (failed)
        m_log.message(path.parent_path().string() + ": the names " + aside.filename().string() + " and " +
                      path.filename().string() + " may not survive a power loss (" + failed->failure.text() + ")");
    if (retry)
        m_log.message(path.string() + ": set aside as " + aside.string() + " after all, and begun again with the " +
                      whole);
    m_setAsideFailing.clear();
    return file.open(path);
}

FileFailure HistoryFileWriter::write(HistoryFileFamily family, const std::filesystem::path& path, std::int32_t time,
                                     ByteView unit)
{
    Stream& s = stream(family);
    if (!s.file.isOpen() || s.file.path() != path) {
        if (s.file.isOpen() && !s.queue.empty() && s.queue.front().path == path) {
            // A queued unit of an earlier file: that file is opened beside the current one.
            DurableAppendFile other(*m_ops);
            if (FileFailure f = openFile(other, family, path, time))
                return f;
            return other.append(unit);
        }
        if (FileFailure f = openFile(s.file, family, path, time))
            return f;
    }
    const FileFailure f = s.file.append(unit);
    if (f)
        s.file.close(); // opened afresh, and its tail checked, before the next unit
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
        if (FileFailure f = write(family, q.path, q.time, q.bytes)) {
            noteFailure(family, q.path, f);
            return false;
        }
        noteSuccess(family, q.path);
        m_queuedBytes -= q.bytes.size();
        s.queue.pop_front();
    }
    return true;
}

AppendOutcome HistoryFileWriter::keep(HistoryFileFamily family, const std::filesystem::path& path,
                                      std::int32_t time, ByteView unit)
{
    Stream& s = stream(family);
    if (m_queuedBytes + unit.size() > m_queueLimit) {
        if (s.dropped == 0)
            m_log.message(path.string() + ": the queue of units waiting for their file is full (" +
                          std::to_string(m_queueLimit) + " bytes); further units are dropped and counted");
        ++s.dropped;
        s.droppedBytes += unit.size();
        ++m_droppedTotal;
        return AppendOutcome::Dropped;
    }
    s.queue.push_back(QueuedUnit{path, time, Bytes(unit.begin(), unit.end())});
    m_queuedBytes += unit.size();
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

bool HistoryFileWriter::StartsNewFile(HistoryFileFamily family, std::int32_t time)
{
    Stream& s = stream(family);
    const std::filesystem::path& path = fileOf(family, time);
    for (const auto& q : s.queue)
        if (q.path == path)
            return false;
    if (!s.file.isOpen() || s.file.path() != path) {
        if (openFile(s.file, family, path, time))
            return true; // cannot be known; a creation block more is harmless
    }
    return !s.file.exists() || s.file.size() == 0;
}

AppendOutcome HistoryFileWriter::Append(HistoryFileFamily family, std::int32_t time, ByteView unit)
{
    const std::filesystem::path& path = fileOf(family, time);
    if (!flush(family))
        return keep(family, path, time, unit);
    if (FileFailure f = write(family, path, time, unit)) {
        noteFailure(family, path, f);
        return keep(family, path, time, unit);
    }
    noteSuccess(family, path);
    return AppendOutcome::Recorded;
}

bool HistoryFileWriter::RetryQueued()
{
    bool all = true;
    for (const auto family : kHistoryFileFamilies)
        all = flush(family) && all;
    return all;
}

} // namespace dcs::history
