// A recorder child killed with SIGKILL mid-run and restarted on the same folder: every file is
// read to its end and every tick the child had finished is in the files.
#include "history/recorder/tests/recorder_station.h"

#include "history/files/alarm_file.h"
#include "history/files/normal_file.h"
#include "platform/process/process.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fstream>
#include <random>
#include <set>
#include <sstream>
#include <thread>

using namespace dcs;
using namespace dcs::history;
namespace ht = dcs::history::testing;

namespace {

// The child is looked for beside the running test binary, so the test does not depend on the
// working directory.
std::filesystem::path crashChild()
{
    return std::filesystem::read_symlink("/proc/self/exe").parent_path() / "recorder_crash_child";
}

// The ticks of the complete lines of the report.
std::set<std::int64_t> reported(const std::filesystem::path& file)
{
    // The report may be read while the child is writing it, or after a kill in mid-line, so text
    // after the last newline is dropped: "3\n4\n5" gives 3 and 4. Without any newline, rfind gives
    // npos, npos + 1 wraps to 0, and the set is empty.
    std::ifstream in(file);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::istringstream whole(text.substr(0, text.rfind('\n') + 1));
    std::set<std::int64_t> ticks;
    std::int64_t n = 0;
    while (whole >> n)
        ticks.insert(n);
    return ticks;
}

// The block times of every normal file of one kind, and the event times of every alarm file;
// each file must be read to its end (set-aside copies are passed over).
struct Found {
    // Sets, so a time that appears in more than one block or event counts once.
    std::set<std::int32_t> analog, digital, alarms;
};

// Failures are reported with EXPECT, since the ASSERT macros cannot be used in a function that
// returns a value.
Found readAll(const HistoryFolders& folders)
{
    Found f;
    for (const auto& entry : std::filesystem::directory_iterator(folders.folder(HistoryFileFamily::NormalAnalog))) {
        if (isSetAsideName(entry.path()))
            continue;
        const HistorySource source = HistorySource::openFile(entry.path());
        // The normal files of both kinds share one folder, and the first letter of the name tells
        // them apart.
        const bool analog = entry.path().filename().string().front() == 'A';
        NormalFileWalker w(source, analog ? NormalFileKind::Analog : NormalFileKind::Digital);
        NormalBlock b;
        while (w.next(b))
            (analog ? f.analog : f.digital).insert(b.time);
        EXPECT_EQ(w.result().end, WalkEnd::Complete) << entry.path();
    }
    for (const auto& entry : std::filesystem::directory_iterator(folders.folder(HistoryFileFamily::Alarm))) {
        if (isSetAsideName(entry.path()))
            continue;
        const HistorySource source = HistorySource::openFile(entry.path());
        AlarmFileWalker w(source);
        StoredAlarmEvent e;
        while (w.next(e))
            f.alarms.insert(e.event.time);
        EXPECT_EQ(w.result().end, WalkEnd::Complete) << entry.path();
    }
    return f;
}

} // namespace

TEST(RecorderCrash, KilledRecorderRestartedOnTheSameFolderLosesNoFinishedTick)
{
    ASSERT_TRUE(std::filesystem::exists(crashChild())) << crashChild();
    // A fixed seed gives the same engine sequence every time the test is run.
    std::mt19937 random(20260305);
    for (int run = 0; run < 3; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        ht::TemporaryFolder home("recorder_crash", ht::memoryFolder());
        const auto program = home.path() / "p";
        const auto report = home.path() / "report.txt";
        ChildProcess child = ChildProcess::start(crashChild(), {program.string(), report.string(), "0", "1000000"},
                                                 {"TZ=UTC0"});
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        // Waits for 20 finished ticks, but gives up when the child ends early or 60 seconds have
        // passed; the assertion after the loop tells these cases apart.
        while (reported(report).size() < 20 && child.running() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        ASSERT_GE(reported(report).size(), 20u) << "the child recorded too little";
        // A random delay of 0 to 200 ms lets the kill land at a different point of the child's
        // work in each run.
        std::this_thread::sleep_for(std::chrono::milliseconds(std::uniform_int_distribution<int>(0, 200)(random)));
        child.signal(SIGKILL);
        // The child must be gone before the report is read again, otherwise the last tick could
        // still change.
        ASSERT_TRUE(child.wait(std::chrono::seconds(30)));
        const std::set<std::int64_t> before = reported(report);
        // The set has at least 20 entries here, so rbegin is valid. If the last reported tick is
        // 57, the second child starts at 58, a tick the first one may have begun or even written
        // without reporting it.
        const std::int64_t next = *before.rbegin() + 1;

        ChildProcess again = ChildProcess::start(
            crashChild(), {program.string(), report.string(), std::to_string(next), "10"}, {"TZ=UTC0"});
        const auto status = again.wait(std::chrono::seconds(60));
        ASSERT_TRUE(status.has_value());
        ASSERT_EQ(*status, 0);

        const Found found = readAll(HistoryFolders(program));
        // The report is read afresh, so the ticks of both children are checked. Tick n carries the
        // time kCrashStationStart + n, which is what the blocks and events are searched for.
        for (const std::int64_t n : reported(report)) {
            const auto t = ht::kCrashStationStart + static_cast<std::int32_t>(n);
            ASSERT_TRUE(found.analog.count(t)) << "tick " << n;
            ASSERT_TRUE(found.digital.count(t)) << "tick " << n;
            if (n % 2 == 1) { // every point goes into alarm
                ASSERT_TRUE(found.alarms.count(t)) << "tick " << n;
            }
        }
    }
}
