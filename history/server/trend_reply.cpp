// The trend curves of "HRT" from the normal, hour and day files.
#include "history/server/trend_reply.h"

#include "history/defs/point_kinds.h"
#include "history/files/history_source.h"
#include "history/files/normal_file.h"
#include "history/files/statistics_file.h"

#include <ctime>
#include <memory>
#include <vector>

namespace dcs::history {

namespace {

using protocol::kTrendSamples;

// Gives back the empty optional so that a caller can report and return in one statement; a null
// `error` drops the reason.
std::optional<Bytes> fail(std::string* error, std::string why)
{
    if (error)
        *error = std::move(why);
    return std::nullopt;
}

// One requested point while the samples are filled in. `kind` is empty when the requested code
// stands for no known kind; such a point keeps its place, so the reply's order stays that of the
// request.
struct TrendPoint {
    std::optional<HistoryPointKind> kind;
    std::int32_t number = 0;
    float current = 0.0f; // the value carried to the next sample
};

// Samples of the points of one normal file kind, one pass over each hour's file.
bool sampleNormalFiles(const HistoryFolders& folders, NormalFileKind fileKind, const TrendSampleTimes& times,
                       std::vector<TrendPoint*>& points, std::vector<float>& samples,
                       const std::vector<std::size_t>& slots, std::string* error)
{
    const HistoryFileFamily family =
        fileKind == NormalFileKind::Analog ? HistoryFileFamily::NormalAnalog : HistoryFileFamily::NormalDigital;
    // The walker is built on the source, so it is declared after it and destroyed before it.
    std::unique_ptr<HistorySource> source;
    std::unique_ptr<NormalFileWalker> walker;
    std::string openName;
    NormalBlock block;
    bool pending = false; // `block` is stamped later than the sample that read it, not yet taken
    for (int k = 0; k < kTrendSamples; ++k) {
        const std::int32_t t = times[static_cast<std::size_t>(k)];
        const std::string name = HistoryFolders::fileName(family, t);
        // A new name means that the sample has passed into another file, so a file is opened once
        // however many samples fall into it. The points' `current` is left alone, which carries
        // values over the change: a period from 8:55 to 9:05 takes the last value of 8 o'clock
        // into the file of 9.
        if (name != openName) {
            openName = name;
            pending = false;
            // Dropped before the source it was built on is replaced.
            walker.reset();
            source = std::make_unique<HistorySource>(HistorySource::openFile(folders.file(family, t)));
            // One file that cannot be opened ends the whole reply, even when earlier samples are
            // already filled in.
            if (source->status() != SourceStatus::Opened) {
                fail(error, "打开文件错误！ " + source->path().string() +
                                (source->error().empty() ? std::string() : ": " + source->error()));
                return false;
            }
            walker = std::make_unique<NormalFileWalker>(*source, fileKind);
        }
        // The test of `pending` comes first so that a block read ahead is not overwritten by the
        // next read. With samples at seconds 9 and 10 and a block stamped 10, sample 9 reads it
        // and keeps it, and sample 10 takes it. When samples lie further apart, several blocks are
        // taken for one sample and the latest value stays.
        while (pending || walker->next(block)) {
            if (block.time > t) {
                pending = true;
                break;
            }
            pending = false;
            // No early exit on a match: the same point may be requested more than once, and a
            // later record in the block replaces an earlier one.
            for (std::size_t i = 0; i < block.recordCount; ++i) {
                const NormalRecord r = block.record(i);
                for (TrendPoint* p : points)
                    if (p->kind == r.kind && p->number == r.pointNumber)
                        p->current = r.value;
            }
        }
        // `points` holds only the points of this file kind; `slots[j]` is the place in the
        // request, so the analog and digital passes write separate stretches of `samples`.
        for (std::size_t j = 0; j < points.size(); ++j)
            samples[slots[j] * kTrendSamples + static_cast<std::size_t>(k)] = points[j]->current;
    }
    return true;
}

// The local hour (day) a moment lies in, as a number that orders as time does.
std::int64_t periodKey(HistoryFileFamily family, std::int32_t time)
{
    // Months count as 31 days, so keys keep their order but may leave gaps; compare them, do not
    // subtract them. May 10, 2024 gives (124 x 12 + 4) x 31 + 10 = 46262, and its hour 8 gives
    // 46262 x 24 + 8 = 1110296.
    const std::tm c = localCalendar(time);
    const std::int64_t day = (static_cast<std::int64_t>(c.tm_year) * 12 + c.tm_mon) * 31 + c.tm_mday;
    return family == HistoryFileFamily::Hour ? day * 24 + c.tm_hour : day;
}

// Samples from the hour or day file: for each sample the block stamped in its hour (day).
void sampleStatisticsFiles(const HistoryFolders& folders, HistoryFileFamily family, const TrendSampleTimes& times,
                           std::vector<TrendPoint>& points, std::vector<float>& samples)
{
    std::unique_ptr<HistorySource> source;
    std::unique_ptr<StatisticsFileWalker> walker;
    std::string openName;
    StatisticsBlock block;
    std::int64_t blockKey = 0;
    bool pending = false;
    for (int k = 0; k < kTrendSamples; ++k) {
        const std::int32_t t = times[static_cast<std::size_t>(k)];
        const std::string name = HistoryFolders::fileName(family, t);
        if (name != openName) {
            openName = name;
            pending = false;
            walker.reset();
            source = std::make_unique<HistorySource>(HistorySource::openFile(folders.file(family, t)));
            // Unlike with the normal files, a file that does not open is no error: without a
            // walker the loop below is skipped and the samples carry the last values forward.
            if (source->status() == SourceStatus::Opened)
                walker = std::make_unique<StatisticsFileWalker>(*source);
        }
        const std::int64_t key = periodKey(family, t);
        while (walker && (pending || walker->next(block))) {
            // A block kept from an earlier sample still has its key; only a block just read needs
            // a new one.
            if (!pending)
                blockKey = periodKey(family, block.time);
            pending = false;
            // Blocks of earlier periods are dropped without taking their values, so a step longer
            // than the period skips them altogether.
            if (blockKey < key)
                continue;
            // A block of a later period is kept but not used yet. With blocks for hours 1 and 3, a
            // sample in hour 2 drops the first, holds the second and repeats the value of hour 1.
            // Of two blocks in the same hour the first one counts, since the second is read only
            // after the samples have moved on.
            if (blockKey == key)
                for (TrendPoint& p : points)
                    if (p.kind)
                        if (const auto v = block.find(*p.kind, p.number))
                            p.current = *v;
            // This block may also be the one of the next samples (several fall into one hour).
            pending = true;
            break;
        }
        for (std::size_t j = 0; j < points.size(); ++j)
            samples[j * kTrendSamples + static_cast<std::size_t>(k)] = points[j].current;
    }
}

} // namespace

TrendSampleTimes trendSampleTimes(std::int32_t start, std::int32_t end)
{
    // Subtracted in 64 bits, as the difference of two 32-bit times may not fit in 32. A period of
    // 659 s is cut to 600, step 1; 3600 s gives step 6 with the last sample at 3594, so the end
    // itself is not sampled. Below one minute the step is 0 and all samples fall on the start.
    const std::int64_t period = (static_cast<std::int64_t>(end) - start) / 60 * 60;
    const double step = static_cast<double>(period) / kTrendSamples;
    TrendSampleTimes t{};
    for (int k = 0; k < kTrendSamples; ++k)
        t[static_cast<std::size_t>(k)] = start + static_cast<std::int32_t>(k * step);
    return t;
}

TrendSampleTimes trendStatisticsSampleTimes(std::int32_t start, std::int32_t end)
{
    // Cut through the local calendar, because a local hour need not begin at a multiple of 3600 s
    // in a zone with a half-hour offset. The -1 leaves it to mktime to find out whether daylight
    // saving time applies.
    std::tm c = localCalendar(start);
    c.tm_min = 0;
    c.tm_sec = 0;
    c.tm_isdst = -1;
    const auto hourStart = static_cast<std::int32_t>(std::mktime(&c));
    // The length is taken from the uncut start, so the samples end earlier by the minutes cut off:
    // 0:20 to 10:20 gives 600 minutes and samples from 0:00 to 9:59.
    const std::int64_t minutes = (static_cast<std::int64_t>(end) - start) / 60;
    const double step = static_cast<double>(minutes) / kTrendSamples;
    TrendSampleTimes t{};
    // Cut to whole minutes before the multiplication by 60: over 900 minutes the step is 1.5, and
    // sample 3 lies at 4 minutes, not 4.5.
    for (int k = 0; k < kTrendSamples; ++k)
        t[static_cast<std::size_t>(k)] = hourStart + static_cast<std::int32_t>(k * step) * 60;
    return t;
}

std::optional<Bytes> TrendValuesBody(const protocol::HistoryRequest& request, const HistoryFolders& folders,
                                     std::string* error)
{
    if (request.end < request.start)
        return fail(error, "HRT: the end " + std::to_string(request.end) + " lies before the start " +
                               std::to_string(request.start));
    if (request.source < 0 || request.source > 2)
        return fail(error, "HRT: unknown source " + std::to_string(request.source));
    std::vector<TrendPoint> points;
    for (const protocol::HistoryPoint& p : request.points)
        points.push_back({historyKindFromCode(p.kind), p.number, 0.0f});
    std::vector<float> samples(points.size() * kTrendSamples, 0.0f);

    if (request.source == 0) {
        const TrendSampleTimes times = trendSampleTimes(request.start, request.end);
        // Analog and digital points lie in separate files, so each kind gets its own pass, and a
        // kind nobody asked for opens no file.
        for (const NormalFileKind fileKind : {NormalFileKind::Analog, NormalFileKind::Digital}) {
            std::vector<TrendPoint*> ofKind;
            std::vector<std::size_t> slots;
            for (std::size_t j = 0; j < points.size(); ++j) {
                if (!points[j].kind)
                    continue; // a kind no file holds: its samples stay 0
                const bool digital = isDigital(*points[j].kind);
                if (digital == (fileKind == NormalFileKind::Digital)) {
                    // The pointer stays valid because `points` no longer grows after the loop that
                    // filled it.
                    ofKind.push_back(&points[j]);
                    slots.push_back(j);
                }
            }
            if (!ofKind.empty() && !sampleNormalFiles(folders, fileKind, times, ofKind, samples, slots, error))
                return std::nullopt;
        }
    } else {
        const HistoryFileFamily family = request.source == 1 ? HistoryFileFamily::Hour : HistoryFileFamily::Day;
        sampleStatisticsFiles(folders, family, trendStatisticsSampleTimes(request.start, request.end), points,
                              samples);
    }

    // Each point's samples go out the last first.
    std::vector<float> sent(samples.size());
    // The order turns round within each point's 600 places, while the points keep theirs: sample 0
    // of the second point goes to 600 + 599 = 1199.
    for (std::size_t j = 0; j < points.size(); ++j)
        for (int k = 0; k < kTrendSamples; ++k)
            sent[j * kTrendSamples + static_cast<std::size_t>(kTrendSamples - 1 - k)] =
                samples[j * kTrendSamples + static_cast<std::size_t>(k)];
    Bytes out;
    protocol::encodeTrendBody(out, sent);
    return out;
}

} // namespace dcs::history
