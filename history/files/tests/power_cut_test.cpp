// The power cut at a random call of the file layer: what was synced is all that stays (unsynced
// bytes lost, partly kept or turned to zeros; names and folders never synced gone). Reopened, the
// files are mended, every unit reported as recorded is there, and later units are read; a
// set-aside cut at any call keeps the damaged file and the whole units.
#include "history/files/normal_file.h"
#include "history/files/tests/unit_script.h"
#include "history/testing/history_builders.h"
#include "platform/file/file.h"
#include "platform/file/testing/power_cut_file_ops.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <sstream>

namespace ht = dcs::history::testing;
using namespace dcs::history;

TEST(HistoryWriterPowerCut, SyncedUnitsSurviveACut)
{
    ht::ScopedTimeZone utc("UTC0");
    int runsSetAside = 0;
    for (std::uint32_t seed = 1; seed <= 200; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        ht::TemporaryFolder home("history_power_cut", ht::memoryFolder());
        dcs::testing::PowerCutFileOps ops(seed);
        std::mt19937 random(seed);
        ops.cutPowerAfter(std::uniform_int_distribution<std::uint64_t>(0, 500)(random));
        std::map<HistoryFileFamily, std::set<int>> recorded;
        std::ostringstream logged;
        dcs::StreamLog log(&logged);
        int seq = 1;
        {
            HistoryFileWriter writer(HistoryFolders(home.path()), RecallLayouts(script::definitions()), log,
                                     HistoryWriterOptions{0, &ops, {}});
            for (; !ops.powerIsCut(); ++seq)
                for (const auto family : kHistoryFileFamilies)
                    if (script::append(writer, family, seq) == AppendOutcome::Recorded)
                        recorded[family].insert(seq);
        }
        // Power back: the service starts again and writes the next unit, mostly into the file that
        // the cut tore (its syncs again modelled, not made, to keep the test fast).
        logged.str({});
        const int next = seq;
        dcs::testing::PowerCutFileOps powerBack(seed);
        {
            HistoryFileWriter writer(HistoryFolders(home.path()), RecallLayouts(script::definitions()), log,
                                     HistoryWriterOptions{0, &powerBack, {}});
            for (const auto family : kHistoryFileFamilies)
                ASSERT_NE(script::append(writer, family, next), AppendOutcome::Dropped) << logged.str();
            ASSERT_TRUE(writer.FinishQueued()) << logged.str(); // a torn file's unit waits for its set-aside
        }
        runsSetAside += logged.str().find("set aside as") != std::string::npos ? 1 : 0;
        for (const auto family : kHistoryFileFamilies) {
            auto seqs = recorded[family];
            seqs.insert(next);
            const script::Check c = script::check(home.path(), family, seqs);
            ASSERT_TRUE(c.ok) << c.problem << "\n" << logged.str();
            EXPECT_EQ(c.lastSeq, next);
        }
    }
    // The cuts left torn units and zeros behind, which were set aside (not every run does).
    EXPECT_GT(runsSetAside, 20);
}

TEST(HistoryWriterPowerCut, ASetAsideCutAtAnyCallKeepsTheDamagedFileAndTheWholeUnits)
{
    ht::ScopedTimeZone utc("UTC0");
    const std::int32_t t = ht::localTime(2024, 3, 5, 10);
    auto tick = [](std::int32_t time, float value) {
        const ht::NormalBlockRow row{time, {{HistoryPointKind::AI, 1, value}}};
        return ht::normalFileBytes(NormalFileKind::Analog, std::span(&row, 1));
    };
    Bytes whole = tick(t, 1);
    const Bytes second = tick(t + 1, 2);
    whole.insert(whole.end(), second.begin(), second.end());
    Bytes damaged = whole;
    const Bytes third = tick(t + 2, 3);
    damaged.insert(damaged.end(), third.begin(), third.end());
    damaged[whole.size() + 4] = 0x09; // the third block's record kind
    const Bytes next = tick(t + 3, 4);

    // The power goes at every call of the set-aside (and of the unit after it), in runs that keep
    // different unsynced names: the damaged file is kept under its name or the set-aside name, and
    // the name holds the damaged file or the whole units.
    for (std::uint32_t seed = 1; seed <= 8; ++seed) {
        for (std::uint64_t cut = 0; cut <= 20; ++cut) {
            SCOPED_TRACE("seed " + std::to_string(seed) + ", power cut after " + std::to_string(cut) + " calls");
            ht::TemporaryFolder home("history_power_cut_set_aside", ht::memoryFolder());
            const HistoryFolders folders(home.path());
            const auto file = ht::writeHistoryFile(folders, HistoryFileFamily::NormalAnalog, t, damaged);
            std::ostringstream logged;
            dcs::StreamLog log(&logged);
            dcs::testing::PowerCutFileOps ops(seed);
            ops.cutPowerAfter(cut);
            std::vector<SetAsideStep> begun;
            auto note = [&](SetAsideStep step) {
                begun.push_back(step);
                return dcs::FileFailure{};
            };
            {
                HistoryFileWriter writer(folders, {}, log, HistoryWriterOptions{0, &ops, note});
                writer.Append(HistoryFileFamily::NormalAnalog, t + 3, next);
            }
            // The set-aside is said once the name holds the copy, and a set-aside that the cut
            // stopped before is said to have failed, with the file and the error.
            const bool renamed = std::find(begun.begin(), begun.end(), SetAsideStep::SyncFolder) != begun.end();
            EXPECT_EQ(logged.str().find("set aside as") != std::string::npos, renamed) << logged.str();
            if (!begun.empty() && !renamed)
                EXPECT_NE(logged.str().find(file.string() + ": the 14 bytes from offset 28 on are no unit of the "
                                                            "file (damaged); it could not be set aside ("),
                          std::string::npos)
                    << logged.str();
            auto damagedKept = [&] {
                bool kept = dcs::readFile(file) == damaged;
                for (const auto& entry : std::filesystem::directory_iterator(file.parent_path()))
                    kept = kept || (entry.path().filename().string().starts_with(file.filename().string() + ".damaged-") &&
                                    dcs::readFile(entry.path()) == damaged);
                return kept;
            };
            const Bytes now = dcs::readFile(file);
            EXPECT_TRUE(now == damaged ||
                        (now.size() >= whole.size() && std::equal(whole.begin(), whole.end(), now.begin())));
            EXPECT_TRUE(damagedKept()) << logged.str();

            // Power back: the service starts again and records the unit behind the whole units.
            {
                HistoryFileWriter writer(folders, {}, log);
                EXPECT_NE(writer.Append(HistoryFileFamily::NormalAnalog, t + 3, next), AppendOutcome::Dropped);
            }
            const auto [found, end] = ht::analogNormalValues(file);
            EXPECT_EQ(end, WalkEnd::Complete) << logged.str();
            ASSERT_GE(found.size(), 3u) << logged.str();
            EXPECT_EQ(found[0], 1);
            EXPECT_EQ(found[1], 2);
            EXPECT_EQ(found.back(), 4);
            EXPECT_TRUE(damagedKept()) << logged.str();
        }
    }
}
