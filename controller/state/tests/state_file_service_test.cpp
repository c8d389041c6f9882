// The save and load threads on an in-process station, their reply batches taken as the service
// hands them over (the reply channel carries them on to the simulator host, see the commands).
#include "controller/state/state_file_service.h"
#include "controller/testing/run_file_builder.h"
#include "controller/testing/temp_folder.h"
#include "controller/testing/test_station.h"
#include "platform/file/file.h"
#include "platform/lock/file_lock.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <csignal>
#include <cstdlib>
#include <deque>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using namespace dcs::controller;
using namespace std::chrono_literals;
using Lines = std::vector<std::string>;

namespace {

using enum dcs::runfile::TypeCode;

// The reply batches of the service, one per reply, in the order they are handed over.
class ReplyListener {
public:
    // Runs on whichever thread the service replies from, so the queue is copied into under the
    // mutex. The notify comes after the inner block has released it, so a woken next() can take
    // the mutex at once.
    void take(const Lines& lines)
    {
        {
            std::lock_guard l(m_mutex);
            m_batches.push_back(lines);
        }
        m_changed.notify_all();
    }

    // The next batch; empty when none comes within the time.
    Lines next(std::chrono::milliseconds timeout = 3000ms)
    {
        std::unique_lock l(m_mutex);
        // The predicate covers a batch queued before the wait began as well as spurious wake-ups.
        // On a timeout the empty result differs from every expected batch, so a missing reply
        // fails the test rather than hanging it.
        if (!m_changed.wait_for(l, timeout, [this] { return !m_batches.empty(); }))
            return {};
        Lines lines = std::move(m_batches.front());
        m_batches.pop_front();
        return lines;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<Lines> m_batches;
};

// One ADD block with id 10 and constants 1.5 and 2, plus one AI point per id. Records and states
// grow together because index i of both belongs to the same point.
fixture::TestStation station(std::initializer_list<std::int32_t> points)
{
    fixture::RunFileBuilder b;
    b.add({ADD, 10, {}, {1.5, 2, 0, 0, 1, 1, 0, 0}});
    PointTables p;
    for (std::int32_t id : points) {
        AiPointRecord r;
        r.pointId = id;
        p.ai.records.push_back(r);
        p.ai.states.emplace_back();
    }
    return fixture::TestStation(b.bytes(), std::move(p));
}

// Owns all that the save and load threads refer to: tables, flags, mutex and listener. Threads
// started through host() must therefore be joined before any of these members goes away.
class StateFileService : public ::testing::Test {
protected:
    StateFileService() : home("state_service"), s(station({11, 12}))
    {
        // The process id makes the prefix differ between test processes that run at the same time.
        setenv("DCS_SHM_PREFIX", ("dcs_test_state_" + std::to_string(getpid()) + "_").c_str(), 1);
        s.tables->settings.programFolder = home.path;
        s.tables->settings.stationNumber = 1;
        // Far below the 3000 ms that next() waits, so a lock timeout still arrives as a reply and
        // not as an empty batch.
        options.lockTimeout = 300ms;
    }
    ~StateFileService() override
    {
        // Must come first: destroying a std::thread that is still joinable ends the program, and a
        // running body would use destroyed members.
        join();
        std::filesystem::remove(dcs::namedLockPath(stateFileLockName(1)));
    }

    // Built anew for each call with the current options, so a test changes lockTimeout before it
    // calls host(). Thread bodies are kept in `threads`, which lets a test count them and wait for
    // them.
    StateFileHost host()
    {
        return {*s.tables,
                s.flags,
                lock,
                [this](const Lines& lines) { listener.take(lines); },
                [this](std::function<void()> body) { threads.emplace_back(std::move(body)); },
                [] { return false; },
                options};
    }
    // Clearing the list makes a second call harmless, which the destructor relies on after a test
    // has already joined.
    void join()
    {
        for (auto& t : threads)
            t.join();
        threads.clear();
    }
    std::filesystem::path file(StateKind kind, std::int32_t sn) { return stateFilePath(s.tables->settings, kind, sn); }
    // While loader threads may run: scans and reads of the tables under the lock they take, as
    // the controller's scan does (the loaders wait for a file lock that orders nothing in memory).
    void lockedScans(int n)
    {
        std::lock_guard l(lock);
        s.scans(n);
    }
    // First integer of ADD 10's runtime record, its run counter. Two equal readings mean that no
    // block pass ran in between.
    std::int32_t addRunWord()
    {
        std::lock_guard l(lock);
        return s.runtime(ADD, 10).bytes().get<std::int32_t>(0);
    }

    fixture::TempFolder home;
    fixture::TestStation s;
    std::mutex lock;
    std::vector<std::thread> threads;
    StateFileOptions options;
    ReplyListener listener;
};

TEST_F(StateFileService, SaveCreatesTheFolderAndReplies)
{
    s.scans(1);
    ASSERT_TRUE(saveState(host(), 'i', 5));
    EXPECT_EQ(listener.next(), (Lines{"BEGIN", "DPU1站开始保存初始条件数据", "DPU1站保存初始条件数据完毕", "END"}));
    // The reply can arrive while the thread is still finishing, so the flag is read only after the
    // join.
    join();
    EXPECT_EQ(s.flags.icSaving.load(), 0);
    const auto saved = dcs::readFile(home.path / "ZALTO" / "IC" / "Node1" / "Init_1Node_5SN.simini");
    // No scan has run since the save, so encoding the tables again must give the file's bytes.
    EXPECT_EQ(saved, encodeStateFile(captureState(*s.tables)));

    // A negative state number is accepted and goes into the file name as it is.
    ASSERT_TRUE(saveState(host(), 's', -2));
    EXPECT_EQ(listener.next(), (Lines{"BEGIN", "DPU1站开始保存抽点数据", "DPU1站保存抽点数据完毕", "END"}));
    EXPECT_TRUE(std::filesystem::exists(home.path / "ZALTO" / "Snap" / "Node1" / "Snap_1Node_-2SN.simsnp"));
}

TEST_F(StateFileService, SaveThenLoadGivesBackTheState)
{
    s.scans(2);
    s.tables->points.ai.states[0].value = 4.5;
    ASSERT_TRUE(saveState(host(), 's', 1));
    // Takes the save's reply off the queue; otherwise the check after the load would see it
    // instead of the load's own.
    listener.next();
    join();
    const auto before = captureState(*s.tables);
    // The changed value and three more scans move the tables away from the file, so a load that
    // did nothing would fail the final comparison.
    s.tables->points.ai.states[0].value = -1;
    s.scans(3);
    {
        // Holding the controller lock keeps the loader from its end, so the count is seen raised.
        std::lock_guard held(lock);
        ASSERT_TRUE(loadState(host(), 's', 1));
        EXPECT_EQ(s.flags.snapshotLoading.load(), 1) << "counted before the thread runs";
    }
    EXPECT_EQ(listener.next(), (Lines{"BEGIN", "---- DPU 1 站 开始 读取抽点数据", "**** DPU 1 站 读取抽点 数据完毕", "END"}));
    join();
    EXPECT_EQ(s.flags.snapshotLoading.load(), 0);
    const auto after = captureState(*s.tables);
    // StateImage has no comparison of its own, so the two states are compared through their
    // encoded bytes.
    EXPECT_EQ(encodeStateFile(after), encodeStateFile(before));
}

TEST_F(StateFileService, RefusedKindsAndMissingFiles)
{
    EXPECT_FALSE(saveState(host(), 'x', 1));
    EXPECT_EQ(listener.next(), (Lines{"BEGIN", "保存类型错误!", "WRITEINIERROR", "END"}));
    EXPECT_FALSE(loadState(host(), 'x', 1));
    EXPECT_EQ(listener.next(), (Lines{"BEGIN", "读取类型错误!", "READINIERROR", "END"}));
    EXPECT_FALSE(loadState(host(), 's', 3));
    EXPECT_EQ(listener.next(), (Lines{"BEGIN", "找不到数据文件:" + file(StateKind::Snapshot, 3).string(), "READSNPERROR", "END"}));
    // All three requests are refused in the caller's thread: no body was started and no flag stays
    // raised.
    EXPECT_TRUE(threads.empty());
    EXPECT_EQ(s.flags.icSaving.load() + s.flags.snapshotLoading.load() + s.flags.icLoading.load(), 0);
}

TEST_F(StateFileService, FailedWriteLeavesNoFileAndReleasesEverything)
{
    // A file where the station's folder should be: the save cannot write.
    std::filesystem::create_directories(home.path / "ZALTO" / "IC");
    // A plain file named Node1 stands where the folder must be created, so the write fails after
    // the start line has gone into the batch.
    home.write("ZALTO/IC/Node1", {1});
    ASSERT_TRUE(saveState(host(), 'i', 1));
    const Lines lines = listener.next();
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[1], "DPU1站开始保存初始条件数据");
    // The error text varies with the platform, so only the path in it is checked.
    EXPECT_NE(lines[2].find("Node1"), std::string::npos) << lines[2];
    EXPECT_EQ(lines[3], "WRITEINIERROR");
    EXPECT_EQ(lines[4], "END");
    join();
    EXPECT_EQ(s.flags.icSaving.load(), 0);
    EXPECT_TRUE(dcs::FileLock::tryAcquire(dcs::namedLockPath(stateFileLockName(1)))) << "lock released";
    EXPECT_FALSE(std::filesystem::exists(file(StateKind::InitialCondition, 1)));
}

TEST_F(StateFileService, DamagedFileChangesNothing)
{
    std::filesystem::create_directories(file(StateKind::InitialCondition, 4).parent_path());
    // An empty file exists, so loadState accepts the request; the loader then fails on the missing
    // point counts.
    dcs::writeFileAtomic(file(StateKind::InitialCondition, 4), dcs::ByteView());
    s.scans(1);
    const auto before = encodeStateFile(captureState(*s.tables));
    ASSERT_TRUE(loadState(host(), 'i', 4));
    const Lines lines = listener.next();
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[1], "---- DPU 1 站 开始 读取初始条件数据");
    EXPECT_EQ(lines[3], "READINIERROR");
    join();
    EXPECT_EQ(encodeStateFile(captureState(*s.tables)), before);
    EXPECT_EQ(s.flags.icLoading.load(), 0);
}

TEST_F(StateFileService, LoadsAreCountedAndHoldTheBlockPass)
{
    s.scans(1);
    ASSERT_TRUE(saveState(host(), 'i', 1));
    listener.next();
    join();
    // Holding the file lock parks both loaders before they read anything, which keeps the loading
    // count up for as long as the test needs.
    auto held = dcs::FileLock::tryAcquire(dcs::namedLockPath(stateFileLockName(1)));
    ASSERT_TRUE(held);
    // With the fixture's 300 ms the loaders could give up while the test is still scanning.
    options.lockTimeout = 5000ms;
    ASSERT_TRUE(loadState(host(), 'i', 1));
    ASSERT_TRUE(loadState(host(), 'i', 1));
    // The flag is a count, not a switch: blocks stay held until the last loader is done.
    EXPECT_EQ(s.flags.icLoading.load(), 2);
    const auto counter = addRunWord();
    lockedScans(2);
    EXPECT_EQ(addRunWord(), counter) << "no block pass while loading";
    held->release();
    listener.next();
    listener.next();
    join();
    EXPECT_EQ(s.flags.icLoading.load(), 0);
    // The loads bring back the saved counter of 1, equal to `counter`; this scan raises it to 2,
    // which shows that block passes run again.
    s.scans(1);
    EXPECT_NE(addRunWord(), counter);
}

TEST_F(StateFileService, LockHeldByAnotherProcessTimesOut)
{
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const auto lockFile = dcs::namedLockPath(stateFileLockName(1));
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The child takes the lock and reports through the pipe. The parent's read blocks until
        // then, so the save cannot start before the lock is held.
        auto l = dcs::FileLock::tryAcquire(lockFile);
        const char c = l ? 1 : 0;
        if (write(ready[1], &c, 1) != 1)
            _exit(1);
        // Keeps the lock until the parent kills the child. The child leaves by _exit in every
        // path, so it never runs the parent's test teardown.
        pause();
        _exit(0);
    }
    char c = 0;
    ASSERT_EQ(read(ready[0], &c, 1), 1);
    ASSERT_EQ(c, 1) << "the child holds the lock";
    ASSERT_TRUE(saveState(host(), 'i', 1));
    // No start line here: the lock is waited for before the save announces itself.
    EXPECT_EQ(listener.next(), (Lines{"BEGIN", "等待文件读写权限超时", "WRITEINIERROR", "END"}));
    join();
    EXPECT_EQ(s.flags.icSaving.load(), 0);
    EXPECT_FALSE(std::filesystem::exists(file(StateKind::InitialCondition, 1)));
    // A holder that ends releases the lock.
    kill(child, SIGKILL);
    // Waiting for the child makes sure it is gone and its lock released by the system before the
    // next save tries for it.
    waitpid(child, nullptr, 0);
    close(ready[0]);
    close(ready[1]);
    ASSERT_TRUE(saveState(host(), 'i', 1));
    const Lines lines = listener.next();
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[2], "DPU1站保存初始条件数据完毕");
}

} // namespace
