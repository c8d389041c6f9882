// The trend curves of "HRT" from hand-built normal and hour files.
#include "history/server/trend_reply.h"
#include "history/testing/history_builders.h"

#include <gtest/gtest.h>

using namespace dcs;
using namespace dcs::history;
using protocol::HistoryCommand;
using protocol::HistoryRequest;
namespace ht = dcs::history::testing;

namespace {

HistoryRequest trend(std::int32_t source, std::int32_t start, std::int32_t end,
                     std::vector<protocol::HistoryPoint> points)
{
    HistoryRequest r;
    r.command = HistoryCommand::HRT;
    r.source = source;
    r.start = start;
    r.end = end;
    r.points = std::move(points);
    return r;
}

// Point j's samples in time order (the body holds them the last first).
std::vector<float> samplesOf(const Bytes& body, std::size_t j)
{
    const auto b = protocol::decodeTrendBody(body);
    EXPECT_TRUE(b.ok()) << b.error().message();
    if (!b.ok())
        return {};
    std::vector<float> s(b->samples.begin() + static_cast<long>(j * 600),
                         b->samples.begin() + static_cast<long>((j + 1) * 600));
    return {s.rbegin(), s.rend()};
}

} // namespace

class TrendReply : public ::testing::Test {
protected:
    ht::ScopedTimeZone utc{"UTC0"};
    ht::TemporaryFolder home{"history_trend"};
    HistoryFolders folders{home.path()};
};

TEST_F(TrendReply, SampleTimesStepOverWholeMinutes)
{
    const std::int32_t t0 = ht::localTime(2024, 5, 10, 8, 0, 0);
    const auto tenMinutes = trendSampleTimes(t0, t0 + 600 + 59); // 59 s beyond the whole minutes count nothing
    for (int k = 0; k < 600; ++k)
        ASSERT_EQ(tenMinutes[static_cast<std::size_t>(k)], t0 + k) << k;
    const auto hour = trendSampleTimes(t0, t0 + 3600);
    EXPECT_EQ(hour[1], t0 + 6);
    EXPECT_EQ(hour[599], t0 + 3594);
    const auto statistics = trendStatisticsSampleTimes(t0 + 1234, t0 + 1234 + 600 * 60 * 2); // 1200 minutes
    EXPECT_EQ(statistics[0], t0);            // cut to the hour
    EXPECT_EQ(statistics[1], t0 + 2 * 60);   // two minutes a sample
    EXPECT_EQ(statistics[599], t0 + 1198 * 60);
}

TEST_F(TrendReply, NormalFilesCarryTheLastRecordForwardInOnePassOverTwoHours)
{
    const std::int32_t t0 = ht::localTime(2024, 5, 10, 8, 55, 0);
    // Point AI 3 moves at 8:55:10 and 9:00:30; DI 7 at 8:58:00; AI 4 never has a record.
    std::vector<ht::NormalBlockRow> analog8 = {{t0, {}},
                                               {t0 + 10, {{HistoryPointKind::AI, 3, 1.5f}}},
                                               {t0 + 20, {{HistoryPointKind::AO, 3, 99.0f}}}};
    std::vector<ht::NormalBlockRow> analog9 = {{t0 + 300, {}}, {t0 + 330, {{HistoryPointKind::AI, 3, 2.5f}}}};
    std::vector<ht::NormalBlockRow> digital8 = {{t0, {}}, {t0 + 180, {{HistoryPointKind::DI, 7, 1.0f}}}};
    std::vector<ht::NormalBlockRow> digital9 = {{t0 + 300, {}}};
    ht::writeHistoryFile(folders, HistoryFileFamily::NormalAnalog, t0,
                         ht::normalFileBytes(NormalFileKind::Analog, analog8));
    ht::writeHistoryFile(folders, HistoryFileFamily::NormalAnalog, t0 + 300,
                         ht::normalFileBytes(NormalFileKind::Analog, analog9));
    ht::writeHistoryFile(folders, HistoryFileFamily::NormalDigital, t0,
                         ht::normalFileBytes(NormalFileKind::Digital, digital8));
    ht::writeHistoryFile(folders, HistoryFileFamily::NormalDigital, t0 + 300,
                         ht::normalFileBytes(NormalFileKind::Digital, digital9));

    // Ten minutes: one sample a second from 8:55:00.
    const auto body = TrendValuesBody(trend(0, t0, t0 + 600, {{0, 3}, {4, 7}, {0, 4}}), folders);
    ASSERT_TRUE(body);
    EXPECT_EQ(body->size(), 7u + 3 * 2400);
    const auto ai3 = samplesOf(*body, 0);
    const auto di7 = samplesOf(*body, 1);
    const auto ai4 = samplesOf(*body, 2);
    ASSERT_EQ(ai3.size(), 600u);
    EXPECT_EQ(ai3[9], 0.0f);
    EXPECT_EQ(ai3[10], 1.5f);   // the block stamped at the sample's second counts
    EXPECT_EQ(ai3[299], 1.5f);  // carried into the next hour's file
    EXPECT_EQ(ai3[329], 1.5f);
    EXPECT_EQ(ai3[330], 2.5f);
    EXPECT_EQ(ai3[599], 2.5f);
    EXPECT_EQ(di7[179], 0.0f);
    EXPECT_EQ(di7[180], 1.0f);
    EXPECT_EQ(di7[599], 1.0f);
    EXPECT_EQ(ai4, std::vector<float>(600, 0.0f));
}

TEST_F(TrendReply, AMissingNormalFileSendsNothingAndAnEndBeforeTheStartIsRefused)
{
    const std::int32_t t0 = ht::localTime(2024, 5, 10, 8, 0, 0);
    std::string error;
    EXPECT_FALSE(TrendValuesBody(trend(0, t0, t0 + 600, {{0, 3}}), folders, &error));
    EXPECT_NE(error.find("打开文件错误！"), std::string::npos) << error;
    EXPECT_FALSE(TrendValuesBody(trend(0, t0, t0 - 60, {{0, 3}}), folders, &error));
    EXPECT_FALSE(TrendValuesBody(trend(3, t0, t0 + 60, {{0, 3}}), folders, &error));
    // Digital points alone need no analog file.
    std::vector<ht::NormalBlockRow> digital = {{t0, {{HistoryPointKind::DM, 2, 1.0f}}}};
    ht::writeHistoryFile(folders, HistoryFileFamily::NormalDigital, t0,
                         ht::normalFileBytes(NormalFileKind::Digital, digital));
    const auto body = TrendValuesBody(trend(0, t0, t0 + 600, {{7, 2}}), folders, &error);
    ASSERT_TRUE(body) << error;
    EXPECT_EQ(samplesOf(*body, 0), std::vector<float>(600, 1.0f));
}

TEST_F(TrendReply, HourFileSamplesTakeTheirHoursBlockAndCarryForwardWhereThereIsNone)
{
    const std::int32_t h0 = ht::localTime(2024, 5, 10, 0, 0, 0);
    // Blocks stamped at 1:00:30 and 3:00:30 (the hours 1 and 3); none for hour 2.
    std::vector<ht::StatisticsBlockRow> blocks = {
        {h0 + 3600 + 30, {StatisticsRecord{HistoryPointKind::AI, 3, 10.0f, 0}}},
        {h0 + 3 * 3600 + 30, {StatisticsRecord{HistoryPointKind::AI, 3, 30.0f, 0},
                              StatisticsRecord{HistoryPointKind::DI, 5, 0.0f, 4}}}};
    ht::writeHistoryFile(folders, HistoryFileFamily::Hour, h0, ht::statisticsFileBytes(blocks));
    // 600 minutes from 0:20 (cut to 0:00): one sample a minute.
    const auto body = TrendValuesBody(trend(1, h0 + 1200, h0 + 1200 + 600 * 60, {{0, 3}, {4, 5}}), folders);
    ASSERT_TRUE(body);
    const auto ai3 = samplesOf(*body, 0);
    const auto di5 = samplesOf(*body, 1);
    EXPECT_EQ(ai3[59], 0.0f);   // hour 0: no block
    EXPECT_EQ(ai3[60], 10.0f);  // hour 1
    EXPECT_EQ(ai3[119], 10.0f);
    EXPECT_EQ(ai3[120], 10.0f); // hour 2 has no block: carried forward
    EXPECT_EQ(ai3[180], 30.0f); // hour 3
    EXPECT_EQ(ai3[599], 30.0f);
    EXPECT_EQ(di5[179], 0.0f);
    EXPECT_EQ(di5[180], 4.0f); // a digital statistic gives its count
}
