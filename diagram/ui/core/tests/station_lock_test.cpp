// The station lock file and the instance's station session: the byte layout against hand-built
// bytes, the lock table at start-up, the station switch (the old lock kept when the new station is
// refused), release, changes of several instances at once, words left by instances that ended, and
// writing another station's diagram only while no running instance configures it.
#include "diagram/ui/core/dovo_globals.h"
#include "diagram/ui/core/station_lock_file.h"
#include "diagram/ui/core/station_session.h"
#include "diagram/ui/testing/scripted_log.h"
#include "platform/file/file.h"
#include "platform/lock/file_lock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>

using namespace dcs;
using namespace dcs::diagram;
using namespace std::chrono_literals;

namespace {

class LockFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "nusXXXXXX").string();
        ASSERT_TRUE(::mkdtemp(pattern.data()));
        dir = pattern;
        g_readOnly = 0;
    }
    void TearDown() override
    {
        others.clear();
        std::filesystem::remove_all(dir);
        g_readOnly = 0;
    }
    // Another running instance configures the station: its word is set and it holds the station's
    // holder lock.
    void otherInstanceHolds(int station)
    {
        StationLockFile(file()).Set(station, 1);
        auto held = FileLock::tryAcquire(StationLockFile(file()).HolderPath(station));
        ASSERT_TRUE(held);
        others.push_back(std::move(*held));
    }
    bool holderFree(int station) const
    {
        return FileLock::tryAcquire(StationLockFile(file()).HolderPath(station)).has_value();
    }
    void writeWords(std::initializer_list<std::pair<int, std::int32_t>> set)
    {
        Bytes b(200, 0);
        for (auto [station, v] : set)
            b[static_cast<std::size_t>(station - 1) * 4] = static_cast<std::uint8_t>(v);
        writeFileAtomic(file(), b);
    }
    std::filesystem::path file() const { return dir / "nus.fbd"; }
    LockWords words() const { return StationLockFile(file()).Read(); }

    std::filesystem::path dir;
    dovotest::ScriptedLog log;
    std::vector<FileLock> others;
};

TEST_F(LockFileTest, ReadsAndWritesFiftyLittleEndianWords)
{
    Bytes b(200, 0);
    b[8] = 1;                         // station 3
    b[196] = 0x02, b[197] = 0x01;     // station 50: 0x0102
    writeFileAtomic(file(), b);
    StationLockFile f(file());
    EXPECT_TRUE(f.IsLocked(3));
    EXPECT_FALSE(f.IsLocked(1));
    EXPECT_FALSE(f.IsLocked(50)) << "only 1 means locked";
    EXPECT_EQ(f.Read()[49], 0x0102);

    f.Set(1, 1);
    Bytes expected = b;
    expected[0] = 1;
    EXPECT_EQ(readFile(file()), expected) << "whole file written back, nothing else changed";
    f.Set(51, 1);
    f.Set(0, 1);
    EXPECT_EQ(readFile(file()), expected) << "no word outside 1..50";
}

TEST_F(LockFileTest, MissingShortAndLongFiles)
{
    StationLockFile f(file());
    EXPECT_EQ(f.Read(), LockWords{});
    f.Set(2, 1);
    Bytes created(200, 0);
    created[4] = 1;
    EXPECT_EQ(readFile(file()), created) << "a 50-word file with only this word set";

    writeFileAtomic(file(), Bytes{1, 0, 0, 0, 1, 0}); // a word and a half
    EXPECT_EQ(f.Read()[0], 1);
    EXPECT_EQ(f.Read()[1], 0) << "a partial word reads as 0";
    Bytes longer(260, 0);
    longer[0] = 1;
    longer[200] = 1;
    writeFileAtomic(file(), longer);
    f.Set(3, 1);
    EXPECT_EQ(readFile(file()).size(), 200u) << "written back as exactly 50 words";
}

TEST_F(LockFileTest, ChangesWaitForTheAdvisoryLockAndNoneIsLost)
{
    StationLockFile f(file());
    {
        auto held = FileLock::tryAcquire(dir / "nus.fbd.lock");
        ASSERT_TRUE(held);
        std::thread t([&] { f.Set(4, 1); });
        std::this_thread::sleep_for(150ms);
        EXPECT_FALSE(std::filesystem::exists(file())) << "the change waits while another instance holds the lock";
        held->release();
        t.join();
    }
    EXPECT_EQ(words()[3], 1);

    std::vector<std::thread> instances;
    for (int s = 10; s < 30; ++s)
        instances.emplace_back([&, s] { StationLockFile(file()).Set(s, 1); });
    for (auto& t : instances)
        t.join();
    for (int s = 10; s < 30; ++s)
        EXPECT_EQ(words()[static_cast<std::size_t>(s - 1)], 1) << "station " << s;
}

// The lock table at start-up.
TEST_F(LockFileTest, StartUpLockTable)
{
    struct Case {
        bool exists;
        bool locked;
        std::optional<Answer> answer;
        LockOutcome outcome;
        std::int32_t wordAfter;
        int readOnly;
        std::string message;
    };
    const Case cases[] = {
        {true, false, {}, LockOutcome::Locked, 1, 0, ""},
        {false, false, {}, LockOutcome::Locked, 1, 0, ""},
        {true, true, Answer::Yes, LockOutcome::ReadOnly, 1, 1, "3号站正在进行组态，是否以只读方式打开?"},
        {true, true, Answer::No, LockOutcome::Refused, 1, 0, "3号站正在进行组态，是否以只读方式打开?"},
        {false, true, {}, LockOutcome::Refused, 1, 0, "3号站正在进行组态，而且尚未保存，不能查看！"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.exists) + std::to_string(c.locked));
        std::filesystem::remove(file());
        others.clear();
        if (c.locked) {
            otherInstanceHolds(3);
            otherInstanceHolds(5);
        }
        dovotest::ScriptedLog l;
        if (c.answer)
            l.answers.push_back(*c.answer);
        g_readOnly = 0;
        StationSession session(l, StationLockFile(file()));
        EXPECT_EQ(session.TakeAtStart(3, c.exists), c.outcome);
        EXPECT_EQ(words()[2], c.wordAfter);
        EXPECT_EQ(g_readOnly, c.readOnly);
        EXPECT_EQ(l.texts(), c.message.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.message});
        if (!l.asked.empty()) {
            EXPECT_EQ(l.asked[0].caption, "DOVO图组态");
            EXPECT_EQ(l.askedButtons[0], Buttons::YesNo);
        }
        if (c.locked) {
            EXPECT_EQ(words()[4], 1) << "other stations' words untouched";
        }
    }
}

TEST_F(LockFileTest, SwitchMovesTheLockOnlyWhenItGoesThrough)
{
    // To a free station: the old word cleared and the new one set.
    StationSession session(log, StationLockFile(file()));
    ASSERT_EQ(session.TakeAtStart(1, true), LockOutcome::Locked);
    otherInstanceHolds(9);
    EXPECT_EQ(session.SwitchTo(1, 3, false), LockOutcome::Locked);
    EXPECT_EQ(words()[0], 0);
    EXPECT_EQ(words()[2], 1);
    EXPECT_EQ(words()[8], 1);

    EXPECT_TRUE(holderFree(1)) << "the station left behind is no longer held";
    EXPECT_FALSE(holderFree(3));

    // To a station that another instance configures, declining to view it: the old lock stays.
    ASSERT_TRUE(session.Release(3));
    ASSERT_EQ(session.TakeAtStart(1, true), LockOutcome::Locked);
    otherInstanceHolds(3);
    log.answers = {Answer::No};
    EXPECT_EQ(session.SwitchTo(1, 3, true), LockOutcome::Refused);
    EXPECT_EQ(words()[0], 1) << "the editor goes on editing station 1 under its lock";
    EXPECT_EQ(g_readOnly, 0);

    // The same station never saved: refused with the message, the old lock stays.
    EXPECT_EQ(session.SwitchTo(1, 3, false), LockOutcome::Refused);
    EXPECT_EQ(words()[0], 1);
    EXPECT_EQ(log.shown.back().text, "3号站正在进行组态，而且尚未保存，不能查看！");

    // Viewing it read-only: the old lock is released, the other instance's stays.
    log.answers = {Answer::Yes};
    EXPECT_EQ(session.SwitchTo(1, 3, true), LockOutcome::ReadOnly);
    EXPECT_EQ(words()[0], 0);
    EXPECT_EQ(words()[2], 1);
    EXPECT_EQ(g_readOnly, 1);

    EXPECT_TRUE(holderFree(1));

    // From a station viewed read-only to a free one: the old station's word (another instance's)
    // is left alone.
    EXPECT_EQ(session.SwitchTo(3, 4, false), LockOutcome::Locked);
    EXPECT_EQ(words()[2], 1);
    EXPECT_EQ(words()[3], 1);
    EXPECT_EQ(g_readOnly, 0);
}

TEST_F(LockFileTest, ReleaseAndFailures)
{
    StationSession session(log, StationLockFile(file()));
    ASSERT_EQ(session.TakeAtStart(3, true), LockOutcome::Locked);
    g_readOnly = 1;
    const auto before = std::filesystem::last_write_time(file());
    EXPECT_TRUE(session.Release(3));
    EXPECT_EQ(words()[2], 1) << "a read-only instance never touches the lock file";
    EXPECT_EQ(std::filesystem::last_write_time(file()), before);
    g_readOnly = 0;
    EXPECT_TRUE(session.Release(3));
    EXPECT_EQ(words()[2], 0);
    EXPECT_TRUE(holderFree(3));

    // A lock file that cannot be written: a clear message, nothing taken.
    std::filesystem::remove(file());
    std::filesystem::create_directory(file());
    EXPECT_EQ(session.TakeAtStart(3, false), LockOutcome::Failed);
    ASSERT_EQ(log.shown.size(), 1u);
    EXPECT_EQ(log.shown[0].kind, MessageKind::Error);
    EXPECT_NE(log.shown[0].text.find("站锁文件不能读写"), std::string::npos);
    EXPECT_FALSE(session.Release(3));
}

// A word of 1 whose holder lock nobody has was left by an instance that ended without releasing it
// (killed, crashed): the station is taken as a free one, at the start and by a switch; the file
// keeps its 50 words.
TEST_F(LockFileTest, AWordLeftByAnInstanceThatEndedCountsAsFree)
{
    writeWords({{3, 1}, {4, 1}, {7, 1}});
    otherInstanceHolds(7);
    StationSession session(log, StationLockFile(file()));
    EXPECT_EQ(session.TakeAtStart(3, true), LockOutcome::Locked);
    EXPECT_TRUE(log.texts().empty()) << "no question";
    EXPECT_EQ(g_readOnly, 0);
    EXPECT_EQ(session.HeldStation(), 3);
    EXPECT_FALSE(holderFree(3)) << "held while this instance runs";

    // A second instance now finds the station configured.
    dovotest::ScriptedLog second;
    second.answers = {Answer::No};
    StationSession other(second, StationLockFile(file()));
    EXPECT_EQ(other.TakeAtStart(3, true), LockOutcome::Refused);
    EXPECT_EQ(second.texts(), std::vector<std::string>{"3号站正在进行组态，是否以只读方式打开?"});

    EXPECT_EQ(session.SwitchTo(3, 4, true), LockOutcome::Locked) << "station 4's word was left behind too";
    log.answers = {Answer::No};
    EXPECT_EQ(session.SwitchTo(4, 7, true), LockOutcome::Refused) << "station 7's instance runs";
    EXPECT_EQ(readFile(file()).size(), 200u);
    const LockWords w = words();
    EXPECT_EQ(w[2], 0);
    EXPECT_EQ(w[3], 1);
    EXPECT_EQ(w[6], 1);
}

// Another station's diagram is written only while no running instance configures that station; the
// station this instance holds, a free one and one whose word was left behind may be written.
TEST_F(LockFileTest, WritingAnotherStationsDiagram)
{
    StationSession session(log, StationLockFile(file()));
    ASSERT_EQ(session.TakeAtStart(1, true), LockOutcome::Locked);
    otherInstanceHolds(2);
    writeWords({{1, 1}, {2, 1}, {3, 1}});
    const LockWords before = words();

    int writes = 0;
    const auto write = [&] { ++writes; };
    EXPECT_FALSE(session.ConfiguredElsewhere(1));
    EXPECT_TRUE(session.ConfiguredElsewhere(2));
    EXPECT_FALSE(session.ConfiguredElsewhere(3)) << "left by an instance that ended";
    EXPECT_FALSE(session.ConfiguredElsewhere(5));
    EXPECT_FALSE(session.WriteForStation(2, write));
    EXPECT_EQ(writes, 0);
    EXPECT_TRUE(session.WriteForStation(1, write));
    EXPECT_TRUE(session.WriteForStation(5, write));
    // While the file is written, no other instance can take the station.
    EXPECT_TRUE(session.WriteForStation(3, [&] {
        ++writes;
        EXPECT_FALSE(holderFree(3));
    }));
    EXPECT_EQ(writes, 3);
    EXPECT_TRUE(holderFree(3));
    EXPECT_EQ(words(), before) << "no word changes";

    // What the write throws reaches the caller; the words stay.
    EXPECT_THROW(session.WriteForStation(5, [] { throw FileError("disk full"); }), FileError);
    EXPECT_EQ(words(), before);
}

} // namespace
