// The history files' writer: durable appends, tail repair on opening, and the queue of units that
// could not be written.
#include "history/files/history_writer.h"

#include "history/files/alarm_file.h"
#include "history/files/normal_file.h"
#include "history/files/statistics_file.h"
#include "platform/settings/settings.h"

#include <algorithm>
#include <cerrno>
#include <system_error>
#include <vector>

namespace dcs::history {

namespace {

template <class Walker, class Unit>
WalkResult walkAll(Walker& walker)
{
    Unit unit;
    while (walker.next(unit)) {
    }
    return walker.result();
}

// A file system that loses the power keeps unsynced bytes sector by sector, or only the room for
// them, which reads as zeros.
constexpr std::uint64_t kSector = 512;

// Whether a run of zeros begins in the field of `length` bytes at `at` and goes on to the end of
// its sector (or of the file).
bool zerosFromField(const HistorySource& source, std::uint64_t at, std::size_t length)
{
    if (length == 0 || at >= source.size())
        return false;
    const std::uint64_t last = at + length - 1;
    const std::uint64_t end = std::min(source.size(), (last / kSector + 1) * kSector);
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(end - at));
    if (source.readAt(at, bytes.data(), bytes.size()) != static_cast<long>(bytes.size()))
        return false;
    for (std::uint64_t z = at; z <= last && z < end; ++z) {
        const std::uint64_t runEnd = std::min(end, (z / kSector + 1) * kSector);
        if (std::all_of(bytes.begin() + static_cast<std::ptrdiff_t>(z - at),
                        bytes.begin() + static_cast<std::ptrdiff_t>(runEnd - at), [](std::uint8_t b) { return b == 0; }))
            return true;
    }
    return false;
}

// Whether the bytes behind the last whole unit are what a stop in the middle of a write leaves
// (see the header): nothing recorded lies there.
bool tornTail(const HistorySource& source, const WalkResult& walk, std::uint64_t longest)
{
    const std::uint64_t tail = walk.size - walk.validEnd;
    if (walk.end == WalkEnd::Incomplete)
        return tail < longest;
    return walk.end == WalkEnd::Damaged && tail <= longest && zerosFromField(source, walk.badAt, walk.badLength);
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
        return walkAll<NormalFileWalker, NormalBlock>(w);
    }
    case HistoryFileFamily::Alarm: {
        AlarmFileWalker w(source);
        return walkAll<AlarmFileWalker, StoredAlarmEvent>(w);
    }
    case HistoryFileFamily::Hour:
    case HistoryFileFamily::Day: {
        StatisticsFileWalker w(source);
        return walkAll<StatisticsFileWalker, StatisticsBlock>(w);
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
      m_longest(options.longestUnits)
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
        m_log.message(path.string() + ": the record at offset " + std::to_string(walk.validEnd) +
                      " belongs to no recall group of the definitions, so its length is unknown; the file is "
                      "left as it is and records appended behind it cannot be read");
        break;
    case WalkEnd::Incomplete:
    case WalkEnd::Damaged:
        if (!tornTail(source, walk, m_longest[static_cast<std::size_t>(family)]))
            return setAside(file, path, source, walk);
        if (walk.validEnd < file.size()) {
            const std::uint64_t cut = file.size() - walk.validEnd;
            if (FileFailure f = file.truncate(walk.validEnd)) {
                file.close();
                return f;
            }
            m_log.message(path.string() + ": " + std::to_string(cut) + " bytes behind offset " +
                          std::to_string(walk.validEnd) +
                          " that begin no complete unit (cut short by a crash or a power loss) were cut off");
        }
        break;
    }
    return {};
}

std::filesystem::path setAsideName(const std::filesystem::path& file)
{
    for (int n = 1;; ++n) {
        std::filesystem::path aside = file;
        aside += ".damaged-" + std::to_string(n);
        std::error_code ec;
        if (!std::filesystem::exists(std::filesystem::symlink_status(aside, ec)))
            return aside;
    }
}

FileFailure HistoryFileWriter::setAside(DurableAppendFile& file, const std::filesystem::path& path,
                                        const HistorySource& source, const WalkResult& walk)
{
    const std::string what = path.string() + ": the " + std::to_string(walk.size - walk.validEnd) +
                             " bytes from offset " + std::to_string(walk.validEnd) +
                             " on are no unit of the file (damaged)";
    const std::filesystem::path aside = setAsideName(path);
    std::error_code ec;
    std::filesystem::rename(path, aside, ec);
    if (ec) {
        m_log.message(what + "; the file cannot be set aside (" + ec.message() +
                      "), so it is kept as it is and units are appended behind the damage, where readers "
                      "do not reach them");
        return {};
    }
    file.close();
    // The whole units, a piece at a time. A copy that fails part way (a full disk) is replaced by
    // the file itself again, and the next unit tries anew.
    FileFailure failed = file.open(path);
    constexpr std::size_t kPiece = 1 << 20;
    Bytes piece;
    for (std::uint64_t at = 0; !failed && at < walk.validEnd; at += piece.size()) {
        piece.resize(static_cast<std::size_t>(std::min<std::uint64_t>(kPiece, walk.validEnd - at)));
        if (source.readAt(at, piece.data(), piece.size()) != static_cast<long>(piece.size()))
            failed = FileFailure{EIO, "read"};
        else
            failed = file.append(piece);
    }
    if (failed) {
        file.close();
        std::filesystem::rename(aside, path, ec);
        if (ec)
            m_log.message(what + "; it could not begin again with its whole units (" + failed.text() +
                          "), and its bytes stay in " + aside.string() + " (" + ec.message() + ")");
        return failed; // the caller says that the file cannot be written
    }
    if (FileFailure f = syncFolder(path.parent_path(), *m_ops))
        m_log.message(path.parent_path().string() + ": the new name " + aside.filename().string() +
                      " may not survive a power loss (" + f.text() + ")");
    m_log.message(what + "; the file was set aside as " + aside.string() + " and " + path.string() +
                  " begins again with the " + std::to_string(walk.validEnd) + " bytes of whole units before them");
    return {};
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
