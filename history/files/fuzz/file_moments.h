// What the fuzz entries of the history files share: the moments whose file each input is walked
// as (the writer's walk, in which a unit stamped with a moment of another file's name ends the
// walk), and that walk worked out from the units of the plain walk.
#pragma once

#include "history/files/file_check.h"
#include "history/files/history_paths.h"

#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

namespace dcs::history::fuzz {

// File names are formed in UTC, the time zone of the corpus's moments.
inline void useUtc()
{
    static const bool set = [] {
        setenv("TZ", "UTC0", 1);
        tzset();
        return true;
    }();
    (void)set;
}

// The moment of the corpus's units (2024-01-11 14:49:36 UTC), the next hour, five days later and
// 400 days later: the same file as the corpus's units, and files of another hour, day, month and
// year.
inline constexpr std::int32_t kCorpusMoment = 0x65A00000;
inline constexpr std::int32_t kFileMoments[] = {kCorpusMoment, kCorpusMoment + 3600, kCorpusMoment + 5 * 86400,
                                                kCorpusMoment + 400 * 86400};

// A complete unit of the plain walk: where it begins and the moment it is stamped with.
struct StampedUnit {
    std::uint64_t offset = 0;
    std::int32_t time = 0;
};

inline bool sameWalk(const WalkResult& a, const WalkResult& b)
{
    return a.end == b.end && a.validEnd == b.validEnd && a.size == b.size && a.badAt == b.badAt &&
           a.badLength == b.badLength;
}

// Aborts unless the writer's walk of a normal, hour or day file of `fileTime` is the plain walk
// ended at its first unit whose moment names another file, or the same name in another year, as
// damage in that unit's time field.
inline void expectStampedWalk(const HistorySource& source, HistoryFileFamily family, std::int32_t fileTime,
                              const std::vector<StampedUnit>& units, const WalkResult& plain)
{
    WalkResult expected = plain;
    const std::string name = HistoryFolders::fileName(family, fileTime);
    const int year = localCalendar(fileTime).tm_year;
    for (const StampedUnit& u : units) {
        if (HistoryFolders::fileName(family, u.time) != name || localCalendar(u.time).tm_year != year) {
            expected = WalkResult{WalkEnd::Damaged, u.offset, plain.size, u.offset, sizeof(std::int32_t)};
            break;
        }
    }
    if (!sameWalk(walkHistoryFile(source, family, {}, fileTime), expected))
        std::abort();
}

} // namespace dcs::history::fuzz
