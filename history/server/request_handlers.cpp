// The report values, recall records and alarm history of the history requests.
#include "history/server/request_handlers.h"

#include "history/calendar/report_moments.h"
#include "history/defs/history_definitions.h"
#include "history/files/alarm_file.h"
#include "history/files/history_lookup.h"
#include "history/files/recall_file.h"

namespace dcs::history {

namespace {

// Turns a decoded request into the bytes of its reply, read from the history files. Report values
// are looked up one by one for each moment and point, while recall records and alarm events are
// found by walking one file and copying the stored bytes of those that match. An empty result
// means that no reply is to be sent, and the reason is put in `error` if the caller gave one. A
// recall reply can come with a text as well, so a text alone does not mean failure.
std::optional<Bytes> fail(std::string* error, std::string why)
{
    if (error)
        *error = std::move(why);
    return std::nullopt;
}

} // namespace

std::optional<Bytes> ReportValuesReply(const protocol::HistoryRequest& request, const HistoryFolders& folders,
                                       std::string* error)
{
    using protocol::HistoryCommand;
    std::vector<std::int32_t> times;
    // The hour file serves HR1 and HR2, which leave this as it is; HR3 and HR4 change it to the
    // day file and HR5 to the normal files.
    HistoryValueSource source = HistoryValueSource::HourFile;
    if (request.command == HistoryCommand::HR5) {
        times.push_back(request.time);
        source = HistoryValueSource::NormalFiles;
    } else {
        PeriodicReportRequest p;
        p.mode = request.mode;
        p.date = request.date;
        p.step = request.step;
        p.shiftStart = request.shiftStart;
        p.shiftHours = request.shiftHours;
        p.shiftNo = request.shiftNo;
        switch (request.command) {
        case HistoryCommand::HR1: p.kind = PeriodicReportKind::Shift; break;
        case HistoryCommand::HR2: p.kind = PeriodicReportKind::Day; break;
        case HistoryCommand::HR3: p.kind = PeriodicReportKind::Month; source = HistoryValueSource::DayFile; break;
        case HistoryCommand::HR4: p.kind = PeriodicReportKind::Year; source = HistoryValueSource::DayFile; break;
        // Reached by the alarm, trend and recall commands, which have no report moments.
        default: return fail(error, "not a report value request");
        }
        // Rows beyond any shift a plant keeps would only fill memory: refused.
        if (request.command == HistoryCommand::HR1 && request.mode == 1 && request.step >= 1 &&
            request.shiftHours / request.step > kReportRowsMax)
            return fail(error, "HR1: " + std::to_string(request.shiftHours / request.step) + " rows asked, at most " +
                                   std::to_string(kReportRowsMax) + " are answered");
        std::string why;
        const auto moments = PeriodicReportMoments(p, &why);
        if (!moments)
            return fail(error, std::string(protocol::historyCommandText(request.command)) + ": " + why);
        for (const ReportMoment& m : *moments)
            times.push_back(m.time);
    }
    std::vector<float> values;
    values.reserve(times.size() * request.points.size());
    // Values are ordered by moment first, then by point: two moments and three points give six
    // values, the first three of them for the first moment. The reply depends on this order.
    for (const std::int32_t t : times) {
        for (const protocol::HistoryPoint& p : request.points) {
            const auto kind = historyKindFromCode(p.kind);
            // A point of unknown kind still takes its place with 0, so the values after it stay
            // lined up with the points asked for.
            values.push_back(kind ? LookupHistoryValue(folders, t, source, *kind, p.number).value : 0.0f);
        }
    }
    Bytes out;
    protocol::encodeValuesReply(out, request.command, values);
    return out;
}

std::optional<Bytes> RecallValuesReply(const protocol::HistoryRequest& request, const HistoryFolders& folders,
                                       std::string* error)
{
    // Read again for each request. The definitions are needed to walk the file at all, since the
    // length of a record follows from its group's layout.
    const HistoryDefinitionsLoad defs = ReadHistoryDefinitions(historyDefinitionsPath(folders.base()));
    if (!defs.ok())
        return fail(error, "不能打开历史库文件！ " + defs.message);
    const RecallLayouts layouts(defs.definitions);
    const HistorySource source = HistorySource::openFile(folders.file(HistoryFileFamily::Recall, request.date));
    if (source.status() != SourceStatus::Opened)
        return fail(error, "不能打开追忆记录文件！ " + folders.file(HistoryFileFamily::Recall, request.date).string());
    const auto [earliest, latest] = recallTriggerWindow(request.date);
    RecallFileWalker walker(source, layouts, earliest, latest);
    RecallRecord r;
    Bytes records;
    std::int32_t count = 0;
    while (walker.next(r)) {
        // Records of other groups are stepped over, which still needs their layouts, so the walker
        // is given those of all defined groups and not just the one asked for.
        if (r.group != request.group)
            continue;
        records.insert(records.end(), r.bytes.begin(), r.bytes.end());
        ++count;
    }
    // The walk cannot pass a record whose length it cannot tell. The records found before it are
    // still sent, and the text tells the log why there may be fewer than expected.
    if (walker.result().end == WalkEnd::Unmeasurable && error)
        *error = source.path().string() + ": a record of group " + std::to_string(walker.unmeasurableGroup()) +
                 ", which the definitions do not hold, ends the walk";
    Bytes out;
    protocol::encodeRecallReply(out, count, records);
    return out;
}

std::optional<Bytes> AlarmHistoryBody(const protocol::HistoryRequest& request, const HistoryFolders& folders,
                                      std::string* error)
{
    const HistorySource source = HistorySource::openFile(folders.file(HistoryFileFamily::Alarm, request.start));
    Bytes out;
    // A missing file is an answer of its own, sent to the requester; any other failure to open
    // gives a text and no reply.
    if (source.status() == SourceStatus::Missing) {
        protocol::encodeNoAlarmFileBody(out);
        return out;
    }
    if (source.status() != SourceStatus::Opened)
        return fail(error, "读文件错误 " + source.path().string() + ": " + source.error());
    AlarmFileWalker walker(source);
    StoredAlarmEvent e;
    Bytes events;
    std::int32_t count = 0;
    // The count is tested first, so no further event is read once the limit is reached.
    while (count < kAlarmHistoryMaxEvents && walker.next(e)) {
        // Stopping here relies on the events standing in the file in order of time; the first one
        // past the end closes the search.
        if (e.event.time > request.end)
            break;
        // Both ends are left out: with start 100 and end 200, events at 101 to 199 are kept, those
        // at 100 and 200 are skipped, and one at 201 ends the loop above.
        if (e.event.time <= request.start || e.event.time >= request.end)
            continue;
        events.insert(events.end(), e.bytes.begin(), e.bytes.end());
        ++count;
    }
    // No matching event still gives a body, with a count of 0, which differs from the body for a
    // missing file.
    protocol::encodeAlarmHistoryBody(out, count, events);
    return out;
}

} // namespace dcs::history
