// Checking an existing history file: its walk, and its set-aside when it does not end in a whole
// unit.
#include "history/files/file_check.h"

#include "history/files/alarm_file.h"
#include "history/files/normal_file.h"
#include "history/files/statistics_file.h"

#include <algorithm>
#include <cerrno>
#include <string>

namespace dcs::history {

namespace {

// Whether a unit's time names the file of `fileTime`: every normal, hour and day unit is stamped
// with the moment whose name its file bears, in the file's year (the names of the normal and hour
// files give the year in two digits, so a moment a hundred years away forms the same name). The
// moments of one file form one stretch of time, so a name is formed only for a time outside the
// stretch seen so far.
class FileMoments {
public:
    FileMoments(HistoryFileFamily family, std::int32_t fileTime)
        : m_family(family), m_name(HistoryFolders::fileName(family, fileTime)),
          m_year(localCalendar(fileTime).tm_year), m_first(fileTime), m_last(fileTime)
    {
    }
    bool holds(std::int32_t time)
    {
        if (time >= m_first && time <= m_last)
            return true;
        if (HistoryFolders::fileName(m_family, time) != m_name || localCalendar(time).tm_year != m_year)
            return false;
        m_first = std::min(m_first, time);
        m_last = std::max(m_last, time);
        return true;
    }

private:
    HistoryFileFamily m_family;
    std::string m_name;
    int m_year;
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

// What lies behind the whole units of a walk that did not end with them, for the log.
std::string damageText(const WalkResult& walk)
{
    return "the " + std::to_string(walk.size - walk.validEnd) + " bytes from offset " + std::to_string(walk.validEnd) +
           " on " +
           (walk.end == WalkEnd::Incomplete
                ? "are not a whole unit (one cut short by a crash or a power loss, or damaged)"
            : walk.end == WalkEnd::Unmeasurable
                ? "are no record that its readers can measure (a recall group the definitions do not hold, or a "
                  "trigger time outside the file's days)"
                : "are no unit of the file (damaged)");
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

FileCheckOutcome checkHistoryFile(const FileCheck& check, const RecallLayouts& layouts, FileOps& ops,
                                  const SetAsideHook& hook, Log& log)
{
    FileCheckOutcome outcome;
    const std::filesystem::path& path = check.path;
    const HistorySource source = HistorySource::openFile(path);
    if (source.status() != SourceStatus::Opened) {
        outcome.failure = FileFailure{source.status() == SourceStatus::Missing ? ENOENT : EIO, "open for reading"};
        return outcome;
    }
    const WalkResult& walk = outcome.walk =
        check.walk ? *check.walk : walkHistoryFile(source, check.family, layouts, check.time);
    switch (walk.end) {
    case WalkEnd::Complete: return outcome;
    case WalkEnd::ReadError: outcome.failure = FileFailure{EIO, "read"}; return outcome;
    case WalkEnd::Incomplete:
    case WalkEnd::Damaged:
    case WalkEnd::Unmeasurable: break;
    }
    const std::filesystem::path aside = setAsideName(path);
    const std::optional<SetAsideFailure> failed = setAsideDamagedFile(path, source, walk.validEnd, aside, ops, hook);
    const std::string wholeUnits = std::to_string(walk.validEnd) + " bytes of whole units before them";
    if (failed && failed->step != SetAsideStep::SyncFolder) {
        outcome.failure = failed->failure;
        if (!check.failedBefore)
            log.message(path.string() + ": " + damageText(walk) + "; it could not be set aside (" +
                        outcome.failure.text() + "), so it stays as it is and its units wait until it can be");
        return outcome;
    }
    outcome.aside = aside;
    if (check.failedBefore)
        log.message(path.string() + ": set aside as " + aside.string() + " after all, and begun again with the " +
                    wholeUnits);
    else
        log.message(path.string() + ": " + damageText(walk) + "; it is set aside as " + aside.string() + " and " +
                    path.string() + " begins again with the " + wholeUnits);
    if (failed)
        log.message(path.parent_path().string() + ": the names " + aside.filename().string() + " and " +
                    path.filename().string() + " may not survive a power loss (" + failed->failure.text() + ")");
    return outcome;
}

} // namespace dcs::history
