// The recording tick and the statistics check.
#include "history/recorder/recorder.h"

#include "history/files/normal_file.h"

#include <algorithm>
#include <cmath>

namespace dcs::history {

namespace {

// The live kinds in the order the tick reads them: AI, TC, RT, AO, DI, DO, AM, DM.
constexpr std::array<LivePointKind, 8> kReadOrder = {LivePointKind::AI, LivePointKind::TC, LivePointKind::RT,
                                                     LivePointKind::AO, LivePointKind::DI, LivePointKind::DO,
                                                     LivePointKind::AM, LivePointKind::DM};

bool isDigitalLive(LivePointKind k)
{
    return k == LivePointKind::DI || k == LivePointKind::DO || k == LivePointKind::DM;
}

// Alarm events of points with these options are written to the alarm file.
bool writesAlarms(std::int32_t option) { return option == 1 || option == 3; }

// Index of a kind in both m_points and m_defs.points, which run parallel: entry i of one belongs
// to entry i of the other.
std::size_t at(LivePointKind k) { return static_cast<std::size_t>(codeOf(k)); }

} // namespace

// The writer takes the recall layouts from m_defs because defs has already been moved from.
// Members are initialised in declaration order, so m_defs has to be declared before m_writer.
Recorder::Recorder(ResolvedDefinitions defs, LiveValueSource& live, HistoryFolders folders, Log& log,
                   std::int32_t startTime, HistoryWriterOptions writerOptions)
    : m_defs(std::move(defs)), m_live(live), m_log(log),
      m_writer(std::move(folders), m_defs.recallLayouts, log, std::move(writerOptions))
{
    for (const LivePointKind k : kReadOrder)
        m_points[at(k)].assign(m_defs.points[at(k)].numbers.size(), PointState{});
    // Seeding the hour and day from the start time keeps the first check from writing a block at
    // once. After a start at 10:20 the first hour block is due when the local hour becomes 11.
    const std::tm start = localCalendar(startTime);
    m_hour = start.tm_hour;
    m_day = start.tm_mday;
}

// The index is the point's place in its kind's list and is not checked here, so the reference must
// have been resolved.
double Recorder::valueOf(const PointRef& p) const
{
    return m_points[at(toLiveKind(p.kind))][static_cast<std::size_t>(p.index)].value;
}

double Recorder::previousOf(const PointRef& p) const
{
    return m_points[at(toLiveKind(p.kind))][static_cast<std::size_t>(p.index)].previous;
}

// The live values have to be taken first: the alarm step uses the events they produce, and the
// later steps read the values stored in m_points. Previous values are those of the preceding call,
// so each call counts as one tick for intervals, waits and sums.
void Recorder::Tick(std::int32_t now)
{
    m_events.clear();
    takeLiveValues(now);
    writeAlarmEvents(now);
    writeNormalFiles(now);
    sampleStatistics(m_defs.hour);
    sampleStatistics(m_defs.day);
    recordRecall(now);
}

void Recorder::takeLiveValues(std::int32_t now)
{
    for (const LivePointKind kind : kReadOrder) {
        std::vector<PointState>& points = m_points[at(kind)];
        const LivePointList& list = m_defs.points[at(kind)];
        const protocol::PointAreaReader reader = m_live.reader(kind, points.size(), m_log);
        const bool digital = isDigitalLive(kind);
        const bool alarms = alarmEventLength(kind) != 0;
        for (std::size_t i = 0; i < points.size(); ++i) {
            PointState& p = points[i];
            const protocol::SharedPointRecord r = reader.at(i);
            // Shifted before the new value is stored; the digital records in writeNormalFiles
            // compare the two.
            p.previous = p.value;
            p.value = digital ? static_cast<double>(r.state) : static_cast<double>(r.value);
            // A change of any status bit makes an event, not just the alarm bit turning on or off.
            if (alarms && r.status != p.status) {
                Event e;
                e.event.kind = kind;
                e.event.pointNumber = list.numbers[i];
                // A status in alarm carries the time from the shared record; a status out of alarm
                // gets the tick's time.
                e.event.time = (r.status & kStatusInAlarm) != 0 ? r.alarmTime : now;
                e.event.status = r.status;
                e.event.analogValue = r.value;
                e.event.digitalValue = r.state;
                // The option travels with the event, which is collected whatever the option is;
                // writeAlarmEvents does the filtering.
                e.option = list.alarmOptions[i];
                m_events.push_back(e);
            }
            p.status = r.status;
        }
    }
}

void Recorder::writeAlarmEvents(std::int32_t now)
{
    m_alarmUnit.clear();
    for (const Event& e : m_events)
        if (writesAlarms(e.option))
            addAlarmEvent(m_alarmUnit, e.event);
    // The month's file exists from its first tick on, empty until its first event (a reader tells
    // a month without events from a month without recording).
    const std::tm t = localCalendar(now);
    // Counting months through the years keeps the same month of two years apart: March 2024 gives
    // 124 * 12 + 2 = 1490, March 2025 gives 1502.
    const int month = t.tm_year * 12 + t.tm_mon;
    if (m_alarmUnit.empty() && month == m_alarmMonth)
        return;
    // The month is taken as begun only when the append was recorded. After another outcome the
    // next tick tries again, even with an empty unit.
    if (m_writer.Append(HistoryFileFamily::Alarm, now, m_alarmUnit) == AppendOutcome::Recorded)
        m_alarmMonth = month;
}

// Each unit is built as an optional creation block followed by the tick's own block. The analog
// and digital units are built side by side but started and appended independently.
void Recorder::writeNormalFiles(std::int32_t now)
{
    m_analogUnit.clear();
    m_digitalUnit.clear();
    const bool newAnalog = m_writer.MayStartNewFile(HistoryFileFamily::NormalAnalog, now);
    const bool newDigital = m_writer.MayStartNewFile(HistoryFileFamily::NormalDigital, now);
    if (newAnalog || newDigital) {
        // The creation blocks: every definition of the file's kinds with its point's value now,
        // written when the tick's block begins its file.
        if (newAnalog)
            beginNormalBlock(m_analogUnit, now);
        if (newDigital)
            beginNormalBlock(m_digitalUnit, now);
        for (const NormalRuntime& n : m_defs.normal) {
            if (!n.point.found())
                continue;
            if (isAnalog(n.point.kind) && newAnalog)
                addAnalogNormalRecord(m_analogUnit, n.point.kind, n.point.pointNumber,
                                      static_cast<float>(valueOf(n.point)));
            else if (isDigital(n.point.kind) && newDigital)
                addDigitalNormalRecord(m_digitalUnit, n.point.kind, n.point.pointNumber,
                                       static_cast<std::int32_t>(valueOf(n.point)));
        }
        if (newAnalog)
            endNormalBlock(m_analogUnit);
        if (newDigital)
            endNormalBlock(m_digitalUnit);
    }

    // Taken between the two blocks, this length marks where the creation block ends; it is 0 when
    // there is none. Adding records before this point would shift the boundary handed to the
    // writer.
    const std::size_t analogCreation = m_analogUnit.size();
    const std::size_t digitalCreation = m_digitalUnit.size();
    beginNormalBlock(m_analogUnit, now);
    beginNormalBlock(m_digitalUnit, now);
    for (NormalRuntime& n : m_defs.normal) {
        if (!n.point.found())
            continue;
        if (isAnalog(n.point.kind)) {
            n.current = valueOf(n.point);
            // The comparison is with the last recorded value, not the last tick's, so a slow drift
            // is recorded once it adds up. With a range of 0 to 200 and a deadBand of 0.01 the
            // limit is 2: after 50, a value of 52 is left out and 52.1 is recorded. The outer fabs
            // keeps the limit positive if the range is given upside down.
            if (std::fabs(n.current - n.lastRecorded) > std::fabs((n.rangeTop - n.rangeBottom) * n.deadBand)) {
                addAnalogNormalRecord(m_analogUnit, n.point.kind, n.point.pointNumber, static_cast<float>(n.current));
                // Moves only with a record in the tick's block; a value written in the creation
                // block leaves it unchanged.
                n.lastRecorded = n.current;
            }
        } else {
            const double value = valueOf(n.point);
            if (value != previousOf(n.point))
                addDigitalNormalRecord(m_digitalUnit, n.point.kind, n.point.pointNumber,
                                       static_cast<std::int32_t>(value));
        }
    }
    endNormalBlock(m_analogUnit);
    endNormalBlock(m_digitalUnit);
    m_writer.Append(HistoryFileFamily::NormalAnalog, now, m_analogUnit, analogCreation);
    m_writer.Append(HistoryFileFamily::NormalDigital, now, m_digitalUnit, digitalCreation);
}

// Adds one sample per tick to the running state of each statistic. writeStatistics turns that
// state into records and resets it for the next period.
void Recorder::sampleStatistics(std::vector<StatisticRuntime>& list)
{
    for (StatisticRuntime& s : list) {
        if (!s.point.found())
            continue;
        const double v = valueOf(s.point);
        if (isAnalog(s.point.kind)) {
            switch (static_cast<StatisticCode>(s.code)) {
            case StatisticCode::Current: s.accumulator = v; break;
            case StatisticCode::Average:
            case StatisticCode::Sum: s.accumulator += v; break;
            case StatisticCode::Maximum:
                // The first sample of a period replaces the reset value of 0. Without the flag,
                // samples of -5 and -3 would give a maximum of 0 instead of -3.
                if (!s.sampled || v > s.accumulator)
                    s.accumulator = v;
                break;
            case StatisticCode::Minimum:
                if (!s.sampled || v < s.accumulator)
                    s.accumulator = v;
                break;
            default: continue; // a digital code on an analog point takes no sample
            }
            s.sampled = true;
        } else {
            switch (static_cast<StatisticCode>(s.code)) {
            // The four digital codes share the same counting; the code matters only when
            // writeStatistics picks the number to write.
            case StatisticCode::Current:
            case StatisticCode::Changes:
            case StatisticCode::ChangesTo1:
            case StatisticCode::ChangesTo0: break;
            default: continue; // an analog code on a digital point takes no sample
            }
            const auto sample = static_cast<std::int32_t>(v);
            if (sample != s.lastValue) {
                ++s.changes;
                // A change to anything other than 1 counts as a change to 0. From 0, the samples
                // 1, 1, 0 give two changes, one to 1 and one to 0.
                ++(sample == 1 ? s.changesTo1 : s.changesTo0);
            }
            s.lastValue = sample;
        }
    }
}

// Each item keeps its latest samples in a ring that goes on filling while a fired group waits, so
// the written record can also hold samples from after the trigger.
void Recorder::recordRecall(std::int32_t now)
{
    for (RecallGroupRuntime& g : m_defs.recall) {
        for (RecallItemRuntime& item : g.items) {
            // An interval of 5 samples on the fifth, tenth and fifteenth tick. An interval of 0 or
            // less takes no samples, and its counter stays untouched.
            if (item.intervalTicks <= 0 || ++item.tickCounter < item.intervalTicks)
                continue;
            item.tickCounter = 0;
            const std::size_t n = item.size();
            if (n == 0)
                continue;
            // An item without a point still stores zeros.
            const double v = item.point.found() ? valueOf(item.point) : 0.0;
            if (!item.analogSamples.empty())
                item.analogSamples[item.head] = static_cast<float>(v);
            else
                item.digitalSamples[item.head] = static_cast<std::int32_t>(v);
            // After the step, head is the next slot to overwrite and so the oldest sample.
            item.head = (item.head + 1) % n;
        }
        bool changed = false;
        bool atValue = false;
        for (RecallTriggerRuntime& t : g.triggers) {
            if (!t.digital)
                continue;
            t.previous = t.current;
            t.current = static_cast<std::int32_t>(valueOf(t.point));
            changed = changed || t.current != t.previous;
            atValue = atValue || t.current == t.value;
        }
        // While a group is fired, further matches neither restart the wait nor change the trigger
        // time.
        if (!g.fired && changed && atValue) {
            g.fired = true;
            g.ticksSinceFiring = 0;
            g.triggerTime = now;
        }
        // The firing tick already counts as 1. With waitTicks 3 the count passes 3 on the fourth
        // tick, three ticks after the firing one; with 0 the record is written in the firing tick
        // itself.
        if (!g.fired || ++g.ticksSinceFiring <= g.waitTicks)
            continue;
        g.fired = false;
        g.ticksSinceFiring = 0;
        m_recallUnit.clear();
        // The record carries the time of the trigger, while the append below uses the time of
        // writing.
        beginRecallRecord(m_recallUnit, g.group, g.triggerTime);
        for (const RecallItemRuntime& item : g.items) {
            const std::size_t n = item.size();
            for (std::size_t j = 0; j < n; ++j) {
                // Starts at the oldest sample and wraps round, so samples go out in time order:
                // with n 4 and head 1 the slots are 1, 2, 3, 0.
                const std::size_t k = (item.head + j) % n;
                if (!item.analogSamples.empty())
                    addAnalogSample(m_recallUnit, item.analogSamples[k]);
                else
                    addDigitalSample(m_recallUnit, item.digitalSamples[k]);
            }
        }
        m_writer.Append(HistoryFileFamily::Recall, now, m_recallUnit);
    }
}

// Acts when the local hour or day differs from the one last seen, so calls within the same hour
// write nothing. At midnight the hour block is written before the day block.
void Recorder::CheckStatistics(std::int32_t now)
{
    const std::tm t = localCalendar(now);
    if (t.tm_hour != m_hour) {
        writeStatistics(HistoryFileFamily::Hour, m_defs.hour, kTicksPerHour, now);
        m_hour = t.tm_hour;
    }
    if (t.tm_mday != m_day) {
        writeStatistics(HistoryFileFamily::Day, m_defs.day, kTicksPerDay, now);
        m_day = t.tm_mday;
    }
}

void Recorder::writeStatistics(HistoryFileFamily family, std::vector<StatisticRuntime>& list, double ticksPerPeriod,
                               std::int32_t now)
{
    m_statisticsRecords.clear();
    for (StatisticRuntime& s : list) {
        if (!s.point.found())
            continue;
        StatisticsRecord r;
        r.kind = s.point.kind;
        r.pointNumber = s.point.pointNumber;
        if (isAnalog(s.point.kind)) {
            // For an average the accumulator holds a plain sum, which is divided only here; the
            // other codes are written as accumulated.
            const double value =
                s.code == codeOf(StatisticCode::Average) ? s.accumulator / ticksPerPeriod : s.accumulator;
            r.analogValue = static_cast<float>(value);
            s.accumulator = 0;
            // Lets the first sample of the next period replace the 0 set above for maximum and
            // minimum.
            s.sampled = false;
        } else {
            switch (static_cast<StatisticCode>(s.code)) {
            case StatisticCode::Changes: r.digitalCount = static_cast<std::int16_t>(s.changes); break;
            case StatisticCode::ChangesTo1: r.digitalCount = static_cast<std::int16_t>(s.changesTo1); break;
            case StatisticCode::ChangesTo0: r.digitalCount = static_cast<std::int16_t>(s.changesTo0); break;
            case StatisticCode::Current: r.digitalCount = static_cast<std::int16_t>(s.lastValue); break;
            default: break;
            }
            // The last value is kept across the reset, so a change between the last sample of one
            // period and the first of the next is counted in the next.
            s.changes = s.changesTo0 = s.changesTo1 = 0;
        }
        m_statisticsRecords.push_back(r);
    }
    m_statisticsUnit.clear();
    // The block is added even when the list gave no records, and it is stamped with the time of
    // the check that noticed the new hour or day.
    addStatisticsBlock(m_statisticsUnit, now, m_statisticsRecords);
    m_writer.Append(family, now, m_statisticsUnit);
}

} // namespace dcs::history
