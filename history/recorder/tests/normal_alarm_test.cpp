// The recording tick's normal and alarm files, tick by tick, against bytes composed by hand.
#include "history/recorder/tests/recorder_station.h"

#include "history/files/alarm_file.h"
#include "platform/file/file.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>

using namespace dcs;
using namespace dcs::history;
namespace ht = dcs::history::testing;

namespace {

constexpr std::int16_t kEnd = -1;
constexpr std::uint8_t kOne = '1';
constexpr std::uint8_t kZero = '0';

} // namespace

class RecorderTick : public ::testing::Test {
protected:
    ht::ScopedTimeZone utc{"UTC0"};
    const std::int32_t t0 = ht::localTime(2026, 3, 5, 10, 0, 0);
};

TEST_F(RecorderTick, AnalogValueIsWrittenOnlyBeyondTheDeadBand)
{
    // Range 0 to 100, dead band 0.01: a record needs a move of more than 1.0 from the last one.
    ht::RecorderStation s;
    s.point(StationListKind::AI, 11, "A1");
    s.db.listDataAI.GetAt(0)->m_real4 = 100.0;
    s.db.listDataAI.GetAt(0)->m_real5 = 0.0;
    s.defs.normal("NOPE", HistoryPointKind::AI).normal("A1", HistoryPointKind::AI, 0.01);
    Recorder& r = s.start(t0);
    struct Tick {
        float value;
        bool written;
    };
    const Tick ticks[] = {
        {50.0f, true},   // 50 from the start's 0
        {51.0f, false},  // 1.0 from 50
        {51.01f, true},  // 1.01 from 50
        {50.5f, false},  // 0.51 from 51.01
        {49.0f, true},   // 2.01 from 51.01
    };
    ht::HandBytes expected;
    expected.i32(t0).i16(0).i16(11).f32(50.0f).i16(kEnd); // the creation block
    std::int32_t now = t0;
    for (const Tick& t : ticks) {
        s.set(LivePointKind::AI, 0, 11, 0, t.value);
        r.Tick(now);
        expected.i32(now);
        if (t.written)
            expected.i16(0).i16(11).f32(t.value);
        expected.i16(kEnd);
        ++now;
    }
    EXPECT_EQ(s.file(HistoryFileFamily::NormalAnalog, t0), expected.bytes())
        << "the definition whose point is not found records nothing";
    EXPECT_TRUE(std::filesystem::exists(s.folders().file(HistoryFileFamily::Alarm, t0)))
        << "the month's alarm file exists, empty while there is no event";
    EXPECT_TRUE(s.file(HistoryFileFamily::Alarm, t0).empty());
}

TEST_F(RecorderTick, ThreeTicksFromTheFirstTickOfAnHourAndTheChangeOfHour)
{
    ht::RecorderStation s;
    s.point(StationListKind::AI, 3, "A");
    s.point(StationListKind::DI, 4, "D");
    s.point(StationListKind::AM, 5, "M");
    s.db.listDataAI.GetAt(0)->m_real4 = 10.0;
    s.db.listDataAM.GetAt(0)->m_highLimit = 10.0;
    s.defs.normal("A", HistoryPointKind::AI, 0.01)
        .normal("D", HistoryPointKind::DI)
        .normal("M", HistoryPointKind::AM, 0.5);
    Recorder& r = s.start(t0 - 60);

    // Dead bands 0.1 for A and 5 for M. Tick 1 at 10:00:00 (A 2.5, D 1, M 0), tick 2 in the same
    // second (A 2.55: 0.05 from 2.5; D 0; M 4: not above 5 from 0), tick 3 at 10:00:01 (A 2.75,
    // D 0, M 6).
    s.set(LivePointKind::AI, 0, 3, 0, 2.5f);
    s.setDigital(LivePointKind::DI, 0, 4, 0, 1);
    r.Tick(t0);
    s.set(LivePointKind::AI, 0, 3, 0, 2.55f);
    s.setDigital(LivePointKind::DI, 0, 4, 0, 0);
    s.set(LivePointKind::AM, 0, 5, 0, 4.0f);
    r.Tick(t0);
    s.set(LivePointKind::AI, 0, 3, 0, 2.75f);
    s.set(LivePointKind::AM, 0, 5, 0, 6.0f);
    r.Tick(t0 + 1);

    const Bytes analog = ht::HandBytes()
                             .i32(t0).i16(0).i16(3).f32(2.5f).i16(6).i16(5).f32(0.0f).i16(kEnd)
                             .i32(t0).i16(0).i16(3).f32(2.5f).i16(kEnd)
                             .i32(t0).i16(kEnd)
                             .i32(t0 + 1).i16(0).i16(3).f32(2.75f).i16(6).i16(5).f32(6.0f).i16(kEnd)
                             .bytes();
    const Bytes digital = ht::HandBytes()
                              .i32(t0).i16(4).i16(4).byte(kOne).i16(kEnd)
                              .i32(t0).i16(4).i16(4).byte(kOne).i16(kEnd)
                              .i32(t0).i16(4).i16(4).byte(kZero).i16(kEnd)
                              .i32(t0 + 1).i16(kEnd)
                              .bytes();
    EXPECT_EQ(s.file(HistoryFileFamily::NormalAnalog, t0), analog);
    EXPECT_EQ(s.file(HistoryFileFamily::NormalDigital, t0), digital);

    // 11:00:00: new files, each opened with the values of that moment.
    const std::int32_t t1 = t0 + 3600;
    s.setDigital(LivePointKind::DI, 0, 4, 0, 1);
    r.Tick(t1);
    EXPECT_EQ(s.file(HistoryFileFamily::NormalAnalog, t1),
              ht::HandBytes().i32(t1).i16(0).i16(3).f32(2.75f).i16(6).i16(5).f32(6.0f).i16(kEnd)
                  .i32(t1).i16(kEnd).bytes());
    EXPECT_EQ(s.file(HistoryFileFamily::NormalDigital, t1),
              ht::HandBytes().i32(t1).i16(4).i16(4).byte(kOne).i16(kEnd)
                  .i32(t1).i16(4).i16(4).byte(kOne).i16(kEnd).bytes());
    EXPECT_EQ(s.file(HistoryFileFamily::NormalAnalog, t0), analog) << "the old hour's file is left as it was";
}

TEST_F(RecorderTick, AlarmEventsByStatusChange)
{
    ht::RecorderStation s;
    s.point(StationListKind::AI, 21, "A");
    s.point(StationListKind::AI, 22, "B"); // alarm-recording option 2: its events are not written
    s.point(StationListKind::DI, 23, "D");
    s.db.listDataAI.GetAt(1)->m_word9 = 2;
    s.defs.normal("D", HistoryPointKind::DI);
    Recorder& r = s.start(t0);
    struct Tick {
        std::int32_t statusA;
        std::int32_t alarmTimeA;
        std::int32_t statusD;
        std::int32_t stateD;
    };
    // A: in alarm from the first tick (0x44), still in alarm with another status (0x4C), then back
    // (0x0C, stamped with the tick's time). D: 0 -> 2 in alarm, then 1, then back.
    const Tick ticks[] = {
        {0x44, 1000, 0, 0},
        {0x4C, 1005, 0x40, 2},
        {0x4C, 1005, 0x40, 1},
        {0x0C, 1010, 0x00, 1},
    };
    std::int32_t now = t0;
    for (const Tick& t : ticks) {
        s.set(LivePointKind::AI, 0, 21, t.statusA, 7.5f, t.alarmTimeA);
        s.set(LivePointKind::AI, 1, 22, t.statusA, 1.0f, t.alarmTimeA);
        s.setDigital(LivePointKind::DI, 0, 23, t.statusD, t.stateD, 2000);
        r.Tick(now++);
    }
    const Bytes expected = ht::HandBytes()
                               .i32(0).i32(21).i32(1000).i32(0x44).f32(7.5f)
                               .i32(0).i32(21).i32(1005).i32(0x4C).f32(7.5f)
                               .i32(4).i32(23).i32(2000).i32(0x40).byte(kZero) // 2 is not 1
                               .i32(0).i32(21).i32(t0 + 3).i32(0x0C).f32(7.5f)
                               .i32(4).i32(23).i32(t0 + 3).i32(0x00).byte(kOne)
                               .bytes();
    EXPECT_EQ(s.file(HistoryFileFamily::Alarm, t0), expected);
    // In the normal file the change 0 -> 2 is a "1".
    const Bytes digital = s.file(HistoryFileFamily::NormalDigital, t0);
    const Bytes tick2 = ht::HandBytes().i32(t0 + 1).i16(4).i16(23).byte(kOne).i16(kEnd).bytes();
    EXPECT_NE(std::search(digital.begin(), digital.end(), tick2.begin(), tick2.end()), digital.end());
}

TEST_F(RecorderTick, EveryEventOfATickIsWritten)
{
    constexpr int kPoints = 1200;
    ht::RecorderStation s;
    for (int i = 0; i < kPoints; ++i) {
        s.point(StationListKind::AI, i + 1, "A" + std::to_string(i));
        s.set(LivePointKind::AI, static_cast<std::size_t>(i), i + 1, 0x40, 1.0f, 500 + i);
    }
    Recorder& r = s.start(t0);
    r.Tick(t0);
    EXPECT_EQ(r.lastTickEvents(), static_cast<std::size_t>(kPoints));
    const Bytes file = s.file(HistoryFileFamily::Alarm, t0);
    const HistorySource source = HistorySource::fromBytes(file);
    AlarmFileWalker walker(source);
    StoredAlarmEvent e;
    int n = 0;
    while (walker.next(e)) {
        EXPECT_EQ(e.event.pointNumber, n + 1);
        EXPECT_EQ(e.event.time, 500 + n);
        ++n;
    }
    EXPECT_EQ(n, kPoints);
    EXPECT_EQ(walker.result().end, WalkEnd::Complete);
}

TEST_F(RecorderTick, ARestartKeepsEveryByteOfATornOrDamagedFile)
{
    ht::TemporaryFolder home("recorder_restart", ht::memoryFolder());
    const auto station = [&] {
        auto s = std::make_unique<ht::RecorderStation>(home.path());
        s->point(StationListKind::AI, 1, "A1");
        s->point(StationListKind::AI, 2, "A2");
        s->defs.normal("A1", HistoryPointKind::AI).normal("A2", HistoryPointKind::AI);
        return s;
    };
    auto first = station();
    first->set(LivePointKind::AI, 0, 1, 0, 1.0f);
    first->set(LivePointKind::AI, 1, 2, 0, 2.0f);
    first->start(t0).Tick(t0);
    for (int n = 1; n <= 4; ++n)
        first->recorder().Tick(t0 + n); // no value moves: blocks of time and end mark
    const auto file = first->folders().file(HistoryFileFamily::NormalAnalog, t0);
    const Bytes recorded = first->file(HistoryFileFamily::NormalAnalog, t0);
    const std::size_t whole = 2u * (4 + 2 * 8 + 2); // the creation block and the first tick's block
    ASSERT_EQ(recorded.size(), whole + 4 * 6);

    auto restartOn = [&](const Bytes& bytes, std::int32_t now) {
        ht::writeHistoryFile(first->folders(), HistoryFileFamily::NormalAnalog, t0, bytes);
        auto again = station();
        again->start(now).Tick(now);
        again->recorder().writer().FinishQueued(); // the tick's unit waited for the set-aside
        return again;
    };
    auto asideOf = [&](int n) {
        auto aside = file;
        aside += ".damaged-" + std::to_string(n);
        return aside;
    };
    // The file with the end mark of the k-th of the 6-byte blocks zeroed.
    auto endMarkZeroed = [&](std::size_t k) {
        Bytes b = recorded;
        b[whole + k * 6 + 4] = b[whole + k * 6 + 5] = 0;
        return b;
    };
    const struct {
        const char* what;
        Bytes bytes;
        std::size_t kept; // the whole units before the damage
    } cases[] = {
        // The end mark of the second-to-last block zeroed reads as a record that runs to the end.
        {"end mark of the second-to-last block damaged", endMarkZeroed(2), whole + 2 * 6},
        {"end mark of the last block damaged", endMarkZeroed(3), whole + 3 * 6},
        // The power went while a block of two records was written: 20 of its 22 bytes are on the
        // disk, the last 8 of them zeros.
        {"a block torn by a power loss",
         [&] {
             Bytes b = recorded;
             ht::HandBytes torn;
             torn.i32(t0 + 5).i16(0).i16(1).f32(3.0f).i32(0).i32(0);
             const Bytes tornBytes = torn.bytes();
             b.insert(b.end(), tornBytes.begin(), tornBytes.end());
             return b;
         }(),
         recorded.size()},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::int32_t now = t0 + 10 + n++;
        const auto again = restartOn(c.bytes, now);
        // Every byte stays in the set-aside copy; the hour's file goes on behind its whole units.
        EXPECT_EQ(readFile(asideOf(n)), c.bytes);
        // The restarted recorder's block: no value moved from the start's zeros.
        ht::HandBytes block;
        block.i32(now).i16(kEnd);
        const Bytes blockBytes = block.bytes();
        Bytes expected(c.bytes.begin(), c.bytes.begin() + static_cast<std::ptrdiff_t>(c.kept));
        expected.insert(expected.end(), blockBytes.begin(), blockBytes.end());
        EXPECT_EQ(again->file(HistoryFileFamily::NormalAnalog, t0), expected);
        EXPECT_NE(again->logged.str().find("set aside as " + asideOf(n).string()), std::string::npos)
            << again->logged.str();
        EXPECT_EQ(again->logged.str().find("cut off"), std::string::npos) << again->logged.str();
    }

    // A record's kind changed in the creation block: the file is set aside whole, and the hour's
    // file begins again with a creation block.
    Bytes damaged = recorded;
    damaged[4] = 0x13;
    ht::writeHistoryFile(first->folders(), HistoryFileFamily::NormalAnalog, t0, damaged);
    auto third = station();
    third->set(LivePointKind::AI, 0, 1, 0, 5.0f);
    third->start(t0 + 20).Tick(t0 + 20);
    third->recorder().writer().FinishQueued();
    EXPECT_EQ(readFile(asideOf(++n)), damaged);
    ht::HandBytes fresh;
    fresh.i32(t0 + 20).i16(0).i16(1).f32(5.0f).i16(0).i16(2).f32(0.0f).i16(kEnd); // the creation block
    fresh.i32(t0 + 20).i16(0).i16(1).f32(5.0f).i16(kEnd);
    EXPECT_EQ(third->file(HistoryFileFamily::NormalAnalog, t0), fresh.bytes());
    EXPECT_NE(third->logged.str().find("set aside as " + asideOf(n).string()), std::string::npos)
        << third->logged.str();
}

TEST_F(RecorderTick, ARestartWithinTheHourAddsNoCreationBlockToALargeFile)
{
    // The hour's normal files hold more than is walked in the tick: the restarted recorder's
    // first block waits for the walk beside it, and then goes behind the blocks that are there,
    // without a second creation block. A file whose every byte is damage begins again empty, with
    // one creation block.
    const auto station = [&] {
        auto s = std::make_unique<ht::RecorderStation>();
        s->point(StationListKind::AI, 1, "A1");
        s->point(StationListKind::DI, 2, "D1");
        s->defs.normal("A1", HistoryPointKind::AI).normal("D1", HistoryPointKind::DI);
        return s;
    };
    // A file of its creation block and blocks of many records up to more than 1 MiB.
    auto largeFile = [&](HistoryFileFamily family) {
        const bool analog = family == HistoryFileFamily::NormalAnalog;
        ht::HandBytes b;
        b.i32(t0);
        analog ? b.i16(0).i16(1).f32(0.0f) : b.i16(4).i16(2).byte(kZero);
        b.i16(kEnd);
        for (std::int32_t n = 1; b.bytes().size() <= HistoryFileWriter::kWalkInTickBytes; ++n) {
            b.i32(t0 + n);
            for (std::int16_t i = 0; i < 2000; ++i)
                analog ? b.i16(0).i16(i).f32(static_cast<float>(n)) : b.i16(4).i16(i).byte(n % 2 ? kOne : kZero);
            b.i16(kEnd);
        }
        return b.bytes();
    };
    const std::int32_t now = t0 + 1800;
    const Bytes analogTick = ht::HandBytes().i32(now).i16(0).i16(1).f32(5.0f).i16(kEnd).bytes();
    const Bytes digitalTick = ht::HandBytes().i32(now).i16(4).i16(2).byte(kOne).i16(kEnd).bytes();
    const Bytes analogCreation = ht::HandBytes().i32(now).i16(0).i16(1).f32(5.0f).i16(kEnd).bytes();
    const Bytes largeAnalog = largeFile(HistoryFileFamily::NormalAnalog);
    const Bytes largeDigital = largeFile(HistoryFileFamily::NormalDigital);
    Bytes damage = largeAnalog;
    damage[4] = 0x13; // the creation block's first record kind: no whole unit at all
    const struct {
        const char* what;
        HistoryFileFamily family;
        Bytes before;
        Bytes after;
    } cases[] = {
        {"a large analog file", HistoryFileFamily::NormalAnalog, largeAnalog, ht::cat({largeAnalog, analogTick})},
        {"a large digital file", HistoryFileFamily::NormalDigital, largeDigital, ht::cat({largeDigital, digitalTick})},
        {"a large analog file of nothing but damage", HistoryFileFamily::NormalAnalog, damage,
         ht::cat({analogCreation, analogTick})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto s = station();
        ht::writeHistoryFile(s->folders(), c.family, t0, c.before);
        s->set(LivePointKind::AI, 0, 1, 0, 5.0f);
        s->setDigital(LivePointKind::DI, 0, 2, 0, 1);
        Recorder& r = s->start(now);
        r.Tick(now);
        EXPECT_TRUE(r.writer().FinishQueued()) << s->logged.str();
        EXPECT_TRUE(s->file(c.family, t0) == c.after)
            << "bytes " << s->file(c.family, t0).size() << ", expected " << c.after.size();
    }
}

TEST_F(RecorderTick, TicksWithoutEventsQueueNothingWhileTheMonthsAlarmFileIsChecked)
{
    // The month's alarm file ends in zeros: its set-aside is held until twenty ticks without an
    // event have run. Those ticks add nothing to the queue beyond the one unit that waits for the
    // file; the ticks with events queue their events, in order.
    ht::RecorderStation s;
    s.point(StationListKind::AI, 7, "A");
    const Bytes event = ht::HandBytes().i32(0).i32(7).i32(500).i32(0x40).f32(1.0f).bytes();
    const Bytes damaged = ht::cat({event, Bytes(12, 0)});
    const auto file = ht::writeHistoryFile(s.folders(), HistoryFileFamily::Alarm, t0, damaged);
    std::mutex m;
    std::condition_variable cv;
    bool release = false;
    bool held = false;
    HistoryWriterOptions options;
    options.beforeSetAsideStep = [&](SetAsideStep step) {
        if (step == SetAsideStep::SyncCopy) {
            std::unique_lock lock(m);
            held = cv.wait_for(lock, std::chrono::seconds(10), [&] { return release; });
        }
        return FileFailure{};
    };
    Recorder& r = s.start(t0, options);
    std::int32_t now = t0;
    for (int n = 0; n < 20; ++n)
        r.Tick(now++);
    EXPECT_LE(r.writer().queuedUnits(), 1u);
    // An event comes and goes: two units with one event each.
    s.set(LivePointKind::AI, 0, 7, 0x40, 2.0f, 600);
    r.Tick(now++);
    s.set(LivePointKind::AI, 0, 7, 0, 2.0f);
    r.Tick(now++);
    for (int n = 0; n < 20; ++n)
        r.Tick(now++);
    EXPECT_LE(r.writer().queuedUnits(), 3u);
    {
        std::lock_guard lock(m);
        release = true;
        cv.notify_all();
    }
    EXPECT_TRUE(r.writer().FinishQueued());
    EXPECT_TRUE(held) << "the ticks ran while the check was held";
    EXPECT_EQ(s.file(HistoryFileFamily::Alarm, t0),
              ht::cat({event, ht::HandBytes().i32(0).i32(7).i32(600).i32(0x40).f32(2.0f).bytes(),
                       ht::HandBytes().i32(0).i32(7).i32(t0 + 21).i32(0).f32(2.0f).bytes()}));
    auto aside = file;
    aside += ".damaged-1";
    EXPECT_EQ(readFile(aside), damaged);
}

TEST_F(RecorderTick, TicksGoOnAndAreRecordedWhileADamagedFileIsSetAside)
{
    // The hour's analog file ends in damage. The restarted recorder's set-aside is held before its
    // copy is synced until five more ticks have run, across the change of hour; then every tick's
    // block is in its hour's file, behind the whole units of the damaged one.
    ht::RecorderStation s;
    s.point(StationListKind::AI, 1, "A1");
    s.defs.normal("A1", HistoryPointKind::AI);
    ht::HandBytes whole;
    whole.i32(t0).i16(0).i16(1).f32(0.5f).i16(kEnd).i32(t0 + 1).i16(kEnd);
    ht::HandBytes damaged = whole;
    damaged.i32(t0 + 2).i16(0x13).i16(1).f32(0.7f).i16(kEnd);
    const auto file = ht::writeHistoryFile(s.folders(), HistoryFileFamily::NormalAnalog, t0, damaged.bytes());

    std::mutex m;
    std::condition_variable cv;
    int ticksRun = 0;
    bool heldAcrossTicks = false;
    HistoryWriterOptions options;
    options.beforeSetAsideStep = [&](SetAsideStep step) {
        if (step == SetAsideStep::SyncCopy) {
            std::unique_lock lock(m);
            heldAcrossTicks = cv.wait_for(lock, std::chrono::seconds(10), [&] { return ticksRun >= 5; });
        }
        return FileFailure{};
    };
    const std::int32_t first = t0 + 3597; // 10:59:57; the hour changes with the fourth tick
    Recorder& r = s.start(first, options);
    ht::HandBytes expected = whole;
    ht::HandBytes nextHour;
    for (int n = 0; n < 6; ++n) {
        const std::int32_t now = first + n;
        const float value = static_cast<float>(n + 1);
        s.set(LivePointKind::AI, 0, 1, 0, value);
        r.Tick(now);
        if (now == t0 + 3600)
            nextHour.i32(now).i16(0).i16(1).f32(value).i16(kEnd); // the new file's creation block
        (now < t0 + 3600 ? expected : nextHour).i32(now).i16(0).i16(1).f32(value).i16(kEnd);
        std::lock_guard lock(m);
        ++ticksRun;
        cv.notify_all();
    }
    EXPECT_TRUE(r.writer().FinishQueued());
    EXPECT_TRUE(heldAcrossTicks) << "the ticks waited for the set-aside";
    EXPECT_EQ(s.file(HistoryFileFamily::NormalAnalog, t0), expected.bytes()) << s.logged.str();
    EXPECT_EQ(s.file(HistoryFileFamily::NormalAnalog, t0 + 3600), nextHour.bytes()) << s.logged.str();
    auto aside = file;
    aside += ".damaged-1";
    EXPECT_EQ(readFile(aside), damaged.bytes());
}
