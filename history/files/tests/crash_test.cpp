// A writer child killed with SIGKILL at random moments: reopened, its files are mended and read to
// their end, every unit it reported as recorded is there, and units appended later are read. A
// child that ends in the middle of a set-aside, at each of its steps, leaves the name whole.
#include "history/files/tests/unit_script.h"
#include "history/testing/history_builders.h"
#include "platform/file/file.h"
#include "platform/process/process.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fstream>
#include <random>
#include <sstream>
#include <thread>

namespace ht = dcs::history::testing;
using namespace dcs::history;

namespace {

std::filesystem::path crashWriter()
{
    return std::filesystem::read_symlink("/proc/self/exe").parent_path() / "history_crash_writer";
}

// The complete "<family> <seq>" lines of the report file.
std::map<int, std::set<int>> readReport(const std::filesystem::path& file, std::size_t& lines)
{
    std::map<int, std::set<int>> recorded;
    std::ifstream in(file);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    lines = 0;
    std::istringstream whole(text.substr(0, text.rfind('\n') + 1));
    int family = 0, seq = 0;
    while (whole >> family >> seq) {
        recorded[family].insert(seq);
        ++lines;
    }
    return recorded;
}

} // namespace

TEST(HistoryWriterCrash, KilledWriterLosesNoRecordedUnit)
{
    const int kRuns = std::getenv("DCS_CRASH_RUNS") ? std::atoi(std::getenv("DCS_CRASH_RUNS")) : 300;
    // Units of each family a child writes: new files every few units, new folders with the first.
    const int kUnits = 24;
    ht::ScopedTimeZone utc("UTC0");
    script::useLargeUnits(); // as the child does
    ASSERT_TRUE(std::filesystem::exists(crashWriter())) << crashWriter();
    std::mt19937 random(20240105);
    int runsSetAside = 0;
    for (int run = 0; run < kRuns; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        ht::TemporaryFolder home("history_crash", ht::memoryFolder());
        const auto report = home.path() / "report.txt";
        dcs::ChildProcess child =
            dcs::ChildProcess::start(crashWriter(), {(home.path() / "p").string(), report.string(), std::to_string(kUnits)}, {"TZ=UTC0"});
        // Killed once it has begun to write, a random while later (it needs about 50 ms for its
        // units on an idle machine, so some runs end before the kill).
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        std::size_t lines = 0;
        while (readReport(report, lines), lines == 0 && child.running() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        // A child that finished between the reading and the check has written its report: read it
        // again (on a busy machine this thread may sleep through the child's whole run).
        if (lines == 0)
            readReport(report, lines);
        ASSERT_GT(lines, 0u) << "the writer child wrote nothing (exit status "
                             << child.wait(std::chrono::seconds(5)).value_or(-2) << ")";
        std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(0, 60000)(random)));
        child.signal(SIGKILL);
        ASSERT_TRUE(child.wait(std::chrono::seconds(30)));
        auto recorded = readReport(report, lines);

        // A unit after every one the child may have begun.
        int next = 1;
        for (const auto& [family, seqs] : recorded)
            next = std::max(next, *seqs.rbegin() + 2);
        next = std::min(next, kUnits + 1);
        std::ostringstream logged;
        {
            dcs::StreamLog log(&logged);
            HistoryFileWriter writer(HistoryFolders(home.path() / "p"), RecallLayouts(script::definitions()), log);
            for (const auto family : kHistoryFileFamilies)
                ASSERT_NE(script::append(writer, family, next), AppendOutcome::Dropped);
            ASSERT_TRUE(writer.FinishQueued()) << logged.str(); // a torn file's unit waits for its set-aside
        }
        runsSetAside += logged.str().find("set aside as") != std::string::npos ? 1 : 0;
        for (const auto family : kHistoryFileFamilies) {
            auto seqs = recorded[static_cast<int>(family)];
            seqs.insert(next);
            const script::Check c = script::check(home.path() / "p", family, seqs);
            ASSERT_TRUE(c.ok) << c.problem << "\n" << logged.str();
            EXPECT_EQ(c.lastSeq, next);
        }
    }
    std::cout << runsSetAside << " of " << kRuns << " runs left a torn unit, which was set aside\n";
}

TEST(HistoryWriterCrash, ASetAsideEndedAtEveryStepLeavesTheNameWhole)
{
    ht::ScopedTimeZone utc("UTC0");
    const script::SetAsideFixture f = script::setAsideFixture();
    Bytes recorded = f.whole;
    recorded.insert(recorded.end(), f.next.begin(), f.next.end());
    for (const SetAsideStep step : kSetAsideSteps) {
        SCOPED_TRACE("ended before step " + std::to_string(static_cast<int>(step)));
        ht::TemporaryFolder home("history_set_aside_crash", ht::memoryFolder());
        const HistoryFolders folders(home.path() / "p");
        const auto file = ht::writeHistoryFile(folders, HistoryFileFamily::NormalAnalog, f.time, f.damaged);
        dcs::ChildProcess child = dcs::ChildProcess::start(
            crashWriter(), {"--end-before", std::to_string(static_cast<int>(step)), (home.path() / "p").string()},
            {"TZ=UTC0"});
        const auto status = child.wait(std::chrono::seconds(60));
        ASSERT_TRUE(status.has_value());
        ASSERT_EQ(*status, 9);
        // Nothing was undone: the name holds the damaged file up to the rename, the whole units
        // from it on.
        EXPECT_EQ(dcs::readFile(file), step == SetAsideStep::SyncFolder ? f.whole : f.damaged);

        // Started again: recording goes on behind the whole units, the damaged file is kept whole,
        // and no copy is left beside it.
        std::ostringstream logged;
        {
            dcs::StreamLog log(&logged);
            HistoryFileWriter writer(folders, {}, log);
            writer.Append(HistoryFileFamily::NormalAnalog, f.time, f.next);
        }
        EXPECT_EQ(dcs::readFile(file), recorded) << logged.str();
        EXPECT_FALSE(std::filesystem::exists(wholeUnitsCopyName(file)));
        bool kept = false;
        for (const auto& entry : std::filesystem::directory_iterator(file.parent_path()))
            kept = kept || (entry.path() != file && dcs::readFile(entry.path()) == f.damaged);
        EXPECT_TRUE(kept) << logged.str();
    }
}
