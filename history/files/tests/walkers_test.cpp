// The walkers over files cut at every byte, with zeros or damage behind their units, and over
// files larger than their read-ahead.
#include "history/files/alarm_file.h"
#include "history/files/normal_file.h"
#include "history/files/recall_file.h"
#include "history/files/statistics_file.h"
#include "history/testing/history_builders.h"
#include "platform/file/file.h"

#include <gtest/gtest.h>

#include <functional>

namespace ht = dcs::history::testing;
using namespace dcs;
using namespace dcs::history;
using ht::RecallGroupRow;

namespace {

// Group 4 mixes five analog samples (2 + 3) with two digital ones (1 + 1), and group 6 holds four
// digital samples (0 + 4). The two differ in length, so a walk has to measure each record by its
// own group. Group 5 is left undefined, and a later test relies on that.
const HistoryDefinitions kDefs = ht::DefinitionsBuilder()
                                     .recall(RecallGroupRow{4, "", {}, {{"AI01", HistoryPointKind::AI, 1, 2, 3},
                                                                         {"DI01", HistoryPointKind::DI, 1, 1, 1}}})
                                     .recall(RecallGroupRow{6, "", {}, {{"DM01", HistoryPointKind::DM, 1, 0, 4}}})
                                     .build();
// Built from kDefs, so it must stay below it: globals of one source file are initialised in the
// order they are written.
const RecallLayouts kLayouts(kDefs);

// A three-unit fixture of one family: its bytes, where each unit ends, and a walk that returns one
// value per complete unit found (so that a unit read from a cut file shows).
struct Fixture {
    // Also the key under which FilesCutAtEveryByte looks up the expected values, so a renamed or
    // added family needs its entry there too, or at() throws.
    const char* family;
    Bytes bytes;
    // Offsets just past each unit, counted from the start of `bytes` and ascending; ends[0] is
    // therefore also where the second unit begins.
    std::vector<std::size_t> ends;
    // Takes the source as an argument so that the same walk runs over cut, padded and changed
    // copies of the bytes. The WalkResult is read after the last unit, when it tells why the walk
    // stopped.
    std::function<std::pair<std::vector<float>, WalkResult>(const HistorySource&)> walk;
};

// Joins the units into `all` and returns the running size after each. `all` must come in empty, or
// the offsets would not count from the file's start.
std::vector<std::size_t> endsOf(std::initializer_list<Bytes> units, Bytes& all)
{
    std::vector<std::size_t> ends;
    for (const auto& u : units) {
        all.insert(all.end(), u.begin(), u.end());
        ends.push_back(all.size());
    }
    return ends;
}

// Each family's units are serialised one at a time and then joined, which gives the end of every
// unit without computing its length here. This works because these files have no header: units put
// one behind the other are a file. The order of the families matters, as the damage test picks
// them by index.
std::vector<Fixture> fixtures()
{
    std::vector<Fixture> out;
    {
        const ht::NormalBlockRow rows[] = {
            {100, {{HistoryPointKind::AI, 1, 1.5f}, {HistoryPointKind::RT, 2, 2.5f}}},
            {101, {}},
            {102, {{HistoryPointKind::AI, 1, 3.5f}}},
        };
        Fixture f{"normal analog", {}, {}, {}};
        // The blocks have two, no and one record of 8 bytes, between a 4-byte time and a 2-byte
        // end mark: 22, 6 and 14 bytes, so the ends are 22, 28 and 42.
        f.ends = endsOf({ht::normalFileBytes(NormalFileKind::Analog, std::span(rows, 1)),
                         ht::normalFileBytes(NormalFileKind::Analog, std::span(rows + 1, 1)),
                         ht::normalFileBytes(NormalFileKind::Analog, std::span(rows + 2, 1))},
                        f.bytes);
        f.walk = [](const HistorySource& s) {
            NormalFileWalker w(s, NormalFileKind::Analog);
            std::vector<float> v;
            NormalBlock b;
            // The last record's value shows that the block was read to its end. A block without
            // records has no last one to index and gives its time instead, here 101.
            while (w.next(b))
                v.push_back(b.recordCount ? b.record(b.recordCount - 1).value : static_cast<float>(b.time));
            return std::pair{v, w.result()};
        };
        out.push_back(std::move(f));
    }
    {
        const ht::NormalBlockRow rows[] = {
            {100, {{HistoryPointKind::DI, 1, 1}}}, {101, {{HistoryPointKind::DO, 2, 0}}}, {102, {{HistoryPointKind::DM, 3, 1}}}};
        Fixture f{"normal digital", {}, {}, {}};
        f.ends = endsOf({ht::normalFileBytes(NormalFileKind::Digital, std::span(rows, 1)),
                         ht::normalFileBytes(NormalFileKind::Digital, std::span(rows + 1, 1)),
                         ht::normalFileBytes(NormalFileKind::Digital, std::span(rows + 2, 1))},
                        f.bytes);
        f.walk = [](const HistorySource& s) {
            NormalFileWalker w(s, NormalFileKind::Digital);
            std::vector<float> v;
            NormalBlock b;
            // record(0) needs a block with at least one record, which holds for all three rows.
            // Point number times ten plus value tells them apart: DI 1 with value 1 gives 11, DO 2
            // with 0 gives 20, DM 3 with 1 gives 31.
            while (w.next(b))
                v.push_back(b.record(0).value + static_cast<float>(b.record(0).pointNumber) * 10);
            return std::pair{v, w.result()};
        };
        out.push_back(std::move(f));
    }
    {
        const AlarmEvent events[] = {{LivePointKind::AI, 1, 100, 0x40, 7.5f, 0},
                                     {LivePointKind::DI, 2, 101, 0x00, 0.0f, 1},
                                     {LivePointKind::RT, 3, 102, 0x44, 9.5f, 0}};
        Fixture f{"alarm", {}, {}, {}};
        f.ends = endsOf({ht::alarmFileBytes(std::span(events, 1)), ht::alarmFileBytes(std::span(events + 1, 1)),
                         ht::alarmFileBytes(std::span(events + 2, 1))},
                        f.bytes);
        f.walk = [](const HistorySource& s) {
            AlarmFileWalker w(s);
            std::vector<float> v;
            StoredAlarmEvent e;
            // The digital event carries its value in another field than the analog ones, so the
            // kind decides which is read; the second event gives 1, not its analog 0.
            while (w.next(e))
                v.push_back(e.event.kind == LivePointKind::DI ? static_cast<float>(e.event.digitalValue)
                                                              : e.event.analogValue);
            return std::pair{v, w.result()};
        };
        out.push_back(std::move(f));
    }
    {
        const ht::StatisticsBlockRow rows[] = {
            {100, {{HistoryPointKind::AI, 1, 1.5f, 0}, {HistoryPointKind::DI, 2, 0.0f, 3}}},
            {101, {}},
            {102, {{HistoryPointKind::DM, 2, 0.0f, 9}}},
        };
        Fixture f{"hour and day", {}, {}, {}};
        f.ends = endsOf({ht::statisticsFileBytes(std::span(rows, 1)), ht::statisticsFileBytes(std::span(rows + 1, 1)),
                         ht::statisticsFileBytes(std::span(rows + 2, 1))},
                        f.bytes);
        f.walk = [](const HistorySource& s) {
            StatisticsFileWalker w(s);
            std::vector<float> v;
            StatisticsBlock b;
            // A point the block does not hold counts as 0, so one sum serves all three blocks: 3 +
            // 0 + 100 = 103, then 101 for the empty block, then 0 + 9 + 102 = 111.
            while (w.next(b))
                v.push_back(b.find(HistoryPointKind::DI, 2).value_or(0) + b.find(HistoryPointKind::DM, 2).value_or(0) +
                            static_cast<float>(b.time));
            return std::pair{v, w.result()};
        };
        out.push_back(std::move(f));
    }
    {
        const ht::RecallRecordRow rows[] = {
            {4, 100, {{1, 2, 3, 4, 5}, {1, 0}}}, {6, 101, {{0, 1, 1, 0}}}, {4, 102, {{6, 7, 8, 9, 10}, {0, 0}}}};
        Fixture f{"recall", {}, {}, {}};
        f.ends = endsOf({ht::recallFileBytes(kDefs, std::span(rows, 1)), ht::recallFileBytes(kDefs, std::span(rows + 1, 1)),
                         ht::recallFileBytes(kDefs, std::span(rows + 2, 1))},
                        f.bytes);
        f.walk = [](const HistorySource& s) {
            RecallFileWalker w(s, kLayouts);
            std::vector<float> v;
            RecallRecord r;
            // Takes the last sample of the record's first item, whose position depends on the
            // group's layout: sample 4 in group 4, sample 3 in group 6. With the trigger time
            // added this gives 5 + 100, 0 + 101 and 10 + 102.
            while (w.next(r))
                v.push_back(r.sample(0, r.layout->items[0].samples - 1) + static_cast<float>(r.triggerTime));
            return std::pair{v, w.result()};
        };
        out.push_back(std::move(f));
    }
    return out;
}

} // namespace

TEST(HistoryWalkers, FilesCutAtEveryByte)
{
    // What each fixture's walk returns for the uncut file; a cut file must give a leading part of
    // this list.
    const std::map<std::string, std::vector<float>> whole = {
        {"normal analog", {2.5f, 101.0f, 3.5f}}, {"normal digital", {11.0f, 20.0f, 31.0f}},
        {"alarm", {7.5f, 1.0f, 9.5f}},           {"hour and day", {103.0f, 101.0f, 111.0f}},
        {"recall", {105.0f, 101.0f, 112.0f}},
    };
    for (const auto& f : fixtures()) {
        SCOPED_TRACE(f.family);
        const std::vector<float>& values = whole.at(f.family);
        // Runs from the empty file to the uncut one, both included.
        for (std::size_t cut = 0; cut <= f.bytes.size(); ++cut) {
            const HistorySource source = HistorySource::fromBytes(ByteView(f.bytes.data(), cut));
            const auto [found, result] = f.walk(source);
            std::size_t complete = 0;
            // Counts the units that lie wholly before the cut; one that ends exactly at the cut
            // counts. With the analog ends 22, 28 and 42, a cut at 25 leaves one unit and a cut at
            // 28 two.
            while (complete < f.ends.size() && f.ends[complete] <= cut)
                ++complete;
            // ASSERT rather than EXPECT, so that a broken walker stops at its first wrong cut
            // instead of reporting every later one.
            ASSERT_EQ(found, std::vector<float>(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(complete)))
                << "cut at " << cut;
            const std::size_t validEnd = complete ? f.ends[complete - 1] : 0;
            EXPECT_EQ(result.validEnd, validEnd) << "cut at " << cut;
            // A cut on a unit boundary cannot be told from a finished file, so it is Complete, and
            // so is the empty file (0 == 0). At a cut of 25 the valid end is 22 and the walk is
            // Incomplete.
            EXPECT_EQ(result.end, validEnd == cut ? WalkEnd::Complete : WalkEnd::Incomplete) << "cut at " << cut;
        }
        // Zeros behind the last unit (room the file system reserved) are no unit.
        for (const std::size_t zeros : {1u, 17u, 36u, 512u}) {
            Bytes padded = f.bytes;
            padded.resize(padded.size() + zeros, 0);
            const HistorySource source = HistorySource::fromBytes(padded);
            const auto [found, result] = f.walk(source);
            EXPECT_EQ(found, values) << zeros << " zeros";
            // One zero is a unit's beginning cut short; more are a field that no unit holds.
            EXPECT_EQ(result.end, zeros == 1 ? WalkEnd::Incomplete : WalkEnd::Damaged) << zeros << " zeros";
            // However the walk ends, the valid end stays behind the last whole unit and never
            // moves into the zeros.
            EXPECT_EQ(result.validEnd, f.bytes.size()) << zeros << " zeros";
        }
    }
}

TEST(HistoryWalkers, DamageEndsTheWalkAtTheLastGoodUnit)
{
    struct Case {
        const char* name;
        // Index into the vector from fixtures(): 0 normal analog, 1 normal digital, 2 alarm, 3
        // hour and day, 4 recall.
        std::size_t fixture;
        std::size_t at; // byte changed in the second unit, counted from its start
        std::uint8_t value;
        std::size_t badAt; // the field the walk names, from the unit's start
        std::size_t badLength;
    };
    // `at` and `badAt` differ where the changed byte is not the first of its field: the section
    // count fills bytes 4 to 7, and 0x80 in byte 7, its highest, makes it negative, so the walk
    // names offset 4 and length 4. Zero is damage in a digital alarm or recall byte, since a
    // stored value of 0 is not a zero byte.
    const Case cases[] = {
        {"end mark turned into a kind", 0, 4, 9, 4, 2},
        {"digital byte other than 0 and 1", 1, 8, 0x32, 8, 1},
        {"alarm event of kind AO", 2, 0, 3, 0, 4},
        {"digital alarm byte", 2, 16, 0x00, 16, 1},
        {"negative section count", 3, 7, 0x80, 4, 4},
        {"digital recall sample", 4, 8, 0x00, 8, 1},
    };
    const auto all = fixtures();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Fixture& f = all[c.fixture];
        Bytes bytes = f.bytes;
        // The second unit is changed, so that a good one stands before it and another behind it;
        // the walk must return the first and not pick up again at the third.
        bytes[f.ends[0] + c.at] = c.value;
        const HistorySource source = HistorySource::fromBytes(bytes);
        const auto [found, result] = f.walk(source);
        EXPECT_EQ(found.size(), 1u);
        EXPECT_EQ(result.end, WalkEnd::Damaged);
        EXPECT_EQ(result.validEnd, f.ends[0]);
        EXPECT_EQ(result.badAt, f.ends[0] + c.badAt);
        EXPECT_EQ(result.badLength, c.badLength);
    }
}

// A recall record's length follows from its group's layout, so a record of an unknown group hides
// where the next one begins. The walk reports this as Unmeasurable, apart from Damaged.
TEST(HistoryWalkers, RecallRecordsThatCannotBeMeasured)
{
    const ht::RecallRecordRow rows[] = {{4, 1000, {{1, 2, 3, 4, 5}, {1, 0}}}, {6, 2000, {{0, 1, 1, 0}}}};
    Bytes bytes = ht::recallFileBytes(kDefs, rows);
    // Length of the first record: 8 bytes of group and trigger time, five 4-byte analog samples
    // and two 1-byte digital ones, 30 in all.
    const std::size_t second = 8 + 5 * 4 + 2;
    auto walk = [&](const Bytes& b, std::int32_t earliest, std::int32_t latest) {
        const HistorySource s = HistorySource::fromBytes(b);
        RecallFileWalker w(s, kLayouts, earliest, latest);
        RecallRecord r;
        std::size_t n = 0;
        while (w.next(r))
            ++n;
        return std::tuple{n, w.result(), w.unmeasurableGroup()};
    };
    // A group the definitions do not hold: the walk stops there with what came before.
    Bytes unknown = bytes;
    // Changes the low byte of the group number from 6 to 5, a group that kDefs lacks.
    unknown[second] = 5;
    // The widest possible window, so that only the group can stop this walk.
    auto [n, result, group] = walk(unknown, INT32_MIN, INT32_MAX);
    EXPECT_EQ(n, 1u);
    EXPECT_EQ(result.end, WalkEnd::Unmeasurable);
    EXPECT_EQ(result.validEnd, second);
    EXPECT_EQ(group, 5);
    // A trigger time that cannot belong to the file's day.
    std::tie(n, result, group) = walk(bytes, 0, 1500);
    // The second record's trigger time of 2000 lies past the latest time of 1500, though its group
    // is known.
    EXPECT_EQ(n, 1u);
    EXPECT_EQ(result.end, WalkEnd::Unmeasurable);
    std::tie(n, result, group) = walk(bytes, 0, 2000);
    // The window includes its last second: 2000 is accepted when the latest time is 2000.
    EXPECT_EQ(n, 2u);
    EXPECT_EQ(result.end, WalkEnd::Complete);

    // The window of a file of 5 January: from the start of the 4th to the end of the 6th.
    ht::ScopedTimeZone tz("CST-8");
    // The window is made of local days, so the zone is fixed first; otherwise the expected times
    // would depend on the machine.
    const auto [earliest, latest] = recallTriggerWindow(ht::localTime(2024, 1, 5, 13, 20));
    EXPECT_EQ(earliest, ht::localTime(2024, 1, 4));
    EXPECT_EQ(latest, ht::localTime(2024, 1, 7) - 1);
}

TEST(HistoryWalkers, FilesLargerThanTheReadAhead)
{
    // Blocks of 20000 records (160 KB) and many small ones, read from a file and cut short.
    ht::TemporaryFolder folder("history_walk");
    std::vector<ht::NormalBlockRow> rows;
    for (int b = 0; b < 40; ++b) {
        ht::NormalBlockRow row{1000 + b, {}};
        // Every third block, from the first on, is large; the others hold as many records as their
        // index. Small blocks thus start at many different offsets between large ones, 14 of the
        // 40 being large.
        const int n = b % 3 == 0 ? 20000 : b;
        for (int i = 0; i < n; ++i)
            row.records.push_back({HistoryPointKind::AI, static_cast<std::int16_t>(i), static_cast<float>(b)});
        rows.push_back(std::move(row));
    }
    Bytes bytes = ht::normalFileBytes(NormalFileKind::Analog, rows);
    const std::size_t whole = bytes.size();
    // Long enough to fill the fields a block begins with, so the walk must end as Damaged and not
    // as Incomplete.
    bytes.resize(whole + 5000, 0x01); // bytes that begin no block
    const auto file = folder.path() / "A24010100.rec";
    writeFileAtomic(file, bytes);
    const HistorySource source = HistorySource::openFile(file);
    ASSERT_EQ(source.status(), SourceStatus::Opened);
    NormalFileWalker w(source, NormalFileKind::Analog);
    NormalBlock block;
    int b = 0;
    while (w.next(block)) {
        ASSERT_EQ(block.time, 1000 + b);
        ASSERT_EQ(block.recordCount, static_cast<std::size_t>(b % 3 == 0 ? 20000 : b));
        if (block.recordCount) {
            ASSERT_EQ(block.record(block.recordCount - 1).value, static_cast<float>(b));
        }
        ++b;
    }
    // The checks in the loop see only blocks that were returned; this count catches a walk that
    // stops early.
    EXPECT_EQ(b, 40);
    EXPECT_EQ(w.result().end, WalkEnd::Damaged);
    EXPECT_EQ(w.result().validEnd, whole);

    EXPECT_EQ(HistorySource::openFile(folder.path() / "missing.rec").status(), SourceStatus::Missing);
    // A folder exists but cannot be read as a file, so it must not be reported as Missing.
    EXPECT_EQ(HistorySource::openFile(folder.path()).status(), SourceStatus::Unreadable);
}
