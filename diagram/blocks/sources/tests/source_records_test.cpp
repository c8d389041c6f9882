// Whole records of source and time blocks against bytes written out here: the sine source's two
// orders, the timer's time before its mode, the time condition's 16-bit words, and the texts that
// the tabulated sources rebuild when a run record is read back.
#include "diagram/blocks/sources/source_refract.h"
#include "diagram/blocks/sources/source_sin.h"
#include "diagram/blocks/sources/time_cond.h"
#include "diagram/blocks/sources/timer.h"
#include "diagram/blocks/common/analog_block.h"
#include "diagram/testing/analog_test_util.h"

#include <gtest/gtest.h>

using namespace dcs;
using namespace dcs::diagram;
using namespace dcs::diagram::test;

TEST(SourceRecords, SineStoresTheStartTimeFirstAndWritesItLast)
{
    CSourceSin b(CRect{0, 0, 60, -100});
    b.m_blockNumber = 1, b.rectCount = 40, b.m_label = "L";
    RecordBytes stored = commonStored(2, 1, 40, 1, 0, 1, 1, 0, {}, {1});
    stored.d({0.0, 1.0, 1.0, 0.0});
    EXPECT_EQ(storedRecord(b), stored.b);

    RecordBytes run = runCommon(2, 40, 1, 0, 1, 1, 0, {}, {1});
    run.d({1.0, 1.0, 0.0, 0.0});
    ASSERT_EQ(run.b.size(), 232u);
    EXPECT_EQ(runRecord(b), run.b);

    b.m_startTime = 9;
    CSourceSin loaded;
    loadStored(loaded, storedRecord(b));
    EXPECT_EQ(loaded.m_startTime, 9);
    EXPECT_EQ(loadLE<double>(runRecord(loaded).data() + 224), 9.0);
}

TEST(SourceRecords, TimerStoresTheTimeBeforeTheMode)
{
    RecordBytes stored = commonStored(67, 1, 8, 1, 0, 2, 1, 1, {}, {1, 1});
    stored.i({5000, 2});
    CTimer b;
    loadStored(b, stored.b);
    EXPECT_EQ(b.m_time, 5000);
    EXPECT_EQ(b.m_mode, 2);
    EXPECT_EQ(storedRecord(b), stored.b);

    // SET and RS at 196 and 200, the time at 204, the mode at 208.
    const Bytes run = runRecord(b);
    ASSERT_EQ(run.size(), 212u);
    EXPECT_EQ(loadLE<std::int32_t>(run.data() + 196), 1);
    EXPECT_EQ(loadLE<std::int32_t>(run.data() + 204), 5000);
    EXPECT_EQ(loadLE<std::int32_t>(run.data() + 208), 2);
}

// The diagram file keeps each field's low 16 bits, read back without sign; the run record and the
// online frame carry the whole int32 (the dialog refuses what the word cannot hold).
TEST(SourceRecords, TimeConditionFieldsAreWordsInTheDiagramFile)
{
    CTimeCond b(CRect{0, 0, 40, -30});
    b.m_nYear = 70000;
    b.m_nCompare = -1;
    const Bytes run = runRecord(b);
    ASSERT_EQ(run.size(), 236u);
    EXPECT_EQ(loadLE<std::int32_t>(run.data() + 204), 70000);
    EXPECT_EQ(loadLE<std::int32_t>(run.data() + 232), -1);
    const Bytes frame = BuildOnlineChangeFrame(b, 3);
    ASSERT_EQ(frame.size(), 59u);
    EXPECT_EQ(loadLE<std::int32_t>(frame.data() + 27), 70000);

    CTimeCond reopened;
    loadStored(reopened, storedRecord(b));
    EXPECT_EQ(reopened.m_nYear, 4464);
    EXPECT_EQ(reopened.m_nCompare, 65535);
}

TEST(SourceRecords, TabulatedTextsAreRebuiltFromTheTrailingRepeatsOfTheTimes)
{
    struct Case {
        std::vector<double> times, values;
        const char* timeText;
        const char* valueText;
    } cases[] = {
        {{0, 5, 10, 10, 10, 10, 10, 10, 10, 10}, {0, 2, 2, 2, 2, 2, 2, 2, 2, 2}, "0.000000,5.000000,10.000000,",
         "0.000000,2.000000,2.000000,"},
        {{5, 5, 5, 5, 5, 5, 5, 5, 5, 5}, {2, 2, 2, 2, 2, 2, 2, 2, 2, 2}, "5.000000,", "2.000000,"},
    };
    for (const Case& c : cases) {
        RecordBytes run = runCommon(5, 3, 1, 0, 1, 1, 0, {}, {0});
        for (double v : c.times)
            run.put(v);
        for (double v : c.values)
            run.put(v);
        ASSERT_EQ(run.b.size(), 360u);
        CSourceRefract b(CRect{0, 0, 40, -30});
        loadRun(b, run.b);
        EXPECT_EQ(b.m_table.firstText, c.timeText);
        EXPECT_EQ(b.m_table.secondText, c.valueText);
        EXPECT_EQ(b.m_diValues, std::vector<int>{0});
        EXPECT_EQ(runRecord(b), run.b);
    }
}
