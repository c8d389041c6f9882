// The power cut at a random call of the file layer: what was synced is all that stays (unsynced
// bytes lost, partly kept or turned to zeros; names and folders never synced gone). Reopened, the
// files are mended, every unit reported as recorded is there, and later units are read.
#include "history/files/tests/unit_script.h"
#include "history/testing/history_builders.h"
#include "platform/file/testing/power_cut_file_ops.h"

#include <gtest/gtest.h>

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
                ASSERT_EQ(script::append(writer, family, next), AppendOutcome::Recorded) << logged.str();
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
