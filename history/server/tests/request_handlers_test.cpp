// The answers of the history requests from history files built by hand.
#include "history/server/request_handlers.h"
#include "history/testing/history_builders.h"

#include <gtest/gtest.h>

using namespace dcs;
using namespace dcs::history;
using protocol::HistoryCommand;
using protocol::HistoryRequest;
namespace ht = dcs::history::testing;

namespace {

// `n` is rows times points. A reply that does not decode is recorded as a failure and gives an
// empty vector, so the caller's comparison fails too and the test runs on.
std::vector<float> valuesOf(const Bytes& reply, HistoryCommand c, std::size_t n)
{
    const auto v = protocol::decodeValuesReply(reply, c, n);
    EXPECT_TRUE(v.ok()) << v.error().message();
    return v.ok() ? *v : std::vector<float>{};
}

// A statistics block holding one AI record of point 3.
ht::StatisticsBlockRow block(std::int32_t time, float value)
{
    return {time, {StatisticsRecord{HistoryPointKind::AI, 3, value, 0}}};
}

} // namespace

class RequestHandlers : public ::testing::Test {
protected:
    // Has to stay above `folders`: members are initialised in the order of declaration, and the
    // reference binds to a part of this one.
    ht::HandBuiltFolders files{"history_requests"};
    const HistoryFolders& folders = files.folders;
};

TEST_F(RequestHandlers, DayRowsEveryFiveHoursEndAtTheNextMidnight)
{
    // Each value is the hour of its block, so the reply shows which block a row was taken from.
    // The midnight block is stamped on May 11 but goes into the file of May 10, which is named by
    // the first block's time.
    std::vector<ht::StatisticsBlockRow> blocks;
    for (const int h : {5, 10, 15, 20})
        blocks.push_back(block(ht::localTime(2024, 5, 10, h, 0, 30), static_cast<float>(h)));
    blocks.push_back(block(ht::localTime(2024, 5, 11, 0, 0, 30), 24.0f));
    ht::writeHistoryFile(folders, HistoryFileFamily::Hour, blocks[0].time, ht::statisticsFileBytes(blocks));
    HistoryRequest r;
    r.command = HistoryCommand::HR2;
    r.mode = 1;
    // The 13:00 must not matter: the rows still begin at hour 5. With step 5 the row after 20
    // would be hour 25, and the midnight block (24) is expected in its place.
    r.date = ht::localTime(2024, 5, 10, 13);
    r.step = 5;
    r.points = {{0, 3}};
    const auto reply = ReportValuesReply(r, folders);
    ASSERT_TRUE(reply);
    EXPECT_EQ(valuesOf(*reply, HistoryCommand::HR2, 5), (std::vector<float>{5, 10, 15, 20, 24}));
}

TEST_F(RequestHandlers, MonthAndYearLookUpTheirDays)
{
    // Both days are stored so that an answer taken from the last day of February would show up as
    // 29.
    std::vector<ht::StatisticsBlockRow> days = {
        block(ht::localTime(2024, 2, 28, 0, 0, 30), 28.0f), block(ht::localTime(2024, 2, 29, 0, 0, 30), 29.0f)};
    ht::writeHistoryFile(folders, HistoryFileFamily::Day, days[0].time, ht::statisticsFileBytes(days));
    HistoryRequest month;
    month.command = HistoryCommand::HR3;
    month.mode = 0;
    month.date = ht::localTime(2024, 2, 3);
    month.points = {{0, 3}};
    const auto m = ReportValuesReply(month, folders);
    ASSERT_TRUE(m);
    EXPECT_EQ(valuesOf(*m, HistoryCommand::HR3, 1), (std::vector<float>{28})) << "day 28 also in a leap year";

    // All four blocks go into one day file, so the rows of a whole year are expected from a single
    // file.
    std::vector<ht::StatisticsBlockRow> year;
    for (const int mo : {3, 6, 9, 12})
        year.push_back(block(ht::localTime(2005, mo, 30, 0, 0, 30), static_cast<float>(mo)));
    ht::writeHistoryFile(folders, HistoryFileFamily::Day, year[0].time, ht::statisticsFileBytes(year));
    HistoryRequest y;
    y.command = HistoryCommand::HR4;
    y.mode = 1;
    y.date = ht::localTime(2005, 4, 12);
    // Step 3 asks for months 3, 6, 9 and 12, although the date lies in April. Four rows of two
    // points make 8 values, row by row, so the unknown kind's zeros fall on every second place.
    y.step = 3;
    y.points = {{0, 3}, {9, 3}}; // a kind outside the numbering gives 0
    const auto reply = ReportValuesReply(y, folders);
    ASSERT_TRUE(reply);
    EXPECT_EQ(valuesOf(*reply, HistoryCommand::HR4, 8), (std::vector<float>{3, 0, 6, 0, 9, 0, 12, 0}));
}

TEST_F(RequestHandlers, InvalidStepsAreRefused)
{
    HistoryRequest r;
    r.command = HistoryCommand::HR1;
    r.mode = 1;
    r.shiftHours = 8;
    // The other fields are given usable values and the message has to name the step, so a refusal
    // for another reason does not pass.
    r.step = 0;
    std::string why;
    EXPECT_FALSE(ReportValuesReply(r, folders, &why));
    EXPECT_NE(why.find("step"), std::string::npos) << why;
}

TEST_F(RequestHandlers, AlarmHistory)
{
    const std::int32_t start = ht::localTime(2026, 3, 5, 10);
    HistoryRequest r;
    r.command = HistoryCommand::HRM;
    r.start = start;
    r.end = start + 30;
    auto body = AlarmHistoryBody(r, folders);
    ASSERT_TRUE(body);
    EXPECT_EQ(*body, ht::cat({{0, 0, 0, 0}})) << "no file: the count 0 alone";

    // The file exists but holds no events. The four FF bytes are all that tells this body from the
    // one for a month without a file.
    ht::writeHistoryFile(folders, HistoryFileFamily::Alarm, start, {});
    body = AlarmHistoryBody(r, folders);
    ASSERT_TRUE(body);
    EXPECT_EQ(*body, ht::cat({{0, 0, 0, 0}, {0xFF, 0xFF, 0xFF, 0xFF}})) << "an empty file: 0 and the end mark";

    // The event at 15 lies inside the window but is stored after the one at 40, so it must be left
    // out; a walk that filtered the whole file would count 3. The offset also serves as the second
    // field, by which the events are told apart below.
    std::vector<AlarmEvent> events;
    for (const int dt : {0, 10, 20, 30, 40, 15}) // strictly inside: 10 and 20; 40 ends the walk
        events.push_back(AlarmEvent{LivePointKind::AI, dt, start + dt, 0x40, 1.0f, 0});
    ht::writeHistoryFile(folders, HistoryFileFamily::Alarm, start, ht::alarmFileBytes(events));
    body = AlarmHistoryBody(r, folders);
    ASSERT_TRUE(body);
    const auto decoded = protocol::decodeAlarmHistoryBody(*body);
    ASSERT_TRUE(decoded.ok());
    EXPECT_EQ(decoded->count, 2);
    // Records are 20 bytes apart, and the second field stands 4 bytes into each: offsets 4 and 24.
    EXPECT_EQ(loadLE<std::int32_t>(decoded->events.data() + 4), 10);
    EXPECT_EQ(loadLE<std::int32_t>(decoded->events.data() + 24), 20);

    // Every one of the 1000 events lies inside the window (start + 5), so only the limit can bring
    // the count down to 981.
    std::vector<AlarmEvent> many(1000, AlarmEvent{LivePointKind::DI, 1, start + 5, 0x40, 0.0f, 1});
    ht::writeHistoryFile(folders, HistoryFileFamily::Alarm, start, ht::alarmFileBytes(many));
    body = AlarmHistoryBody(r, folders);
    ASSERT_TRUE(body);
    EXPECT_EQ(protocol::decodeAlarmHistoryBody(*body)->count, kAlarmHistoryMaxEvents);
}

TEST_F(RequestHandlers, RecallRecordsOfTheGroup)
{
    ht::DefinitionsBuilder b;
    b.recall({1, "", {}, {{"A", HistoryPointKind::AI, 1, 1, 1}}}).recall({2, "", {}, {{"D", HistoryPointKind::DI, 1, 1, 0}}});
    // Written before the first request, because the handler reads the definitions from this
    // folder; the refusal below is then due to the absent recall file.
    b.write(files.home.path());
    const std::int32_t day = ht::localTime(2026, 3, 5, 12);
    HistoryRequest r;
    r.command = HistoryCommand::HR6;
    r.date = day;
    r.group = 1;
    std::string why;
    EXPECT_FALSE(RecallValuesReply(r, folders, &why)) << "no recall file: no reply";
    EXPECT_NE(why.find("不能打开追忆记录文件！"), std::string::npos);

    // The record of group 2 comes first, so the handler has to step over it by its own length to
    // reach group 1.
    const ht::RecallRecordRow rows[] = {{2, day - 5, {{1}}}, {1, day, {{1.5f, 2.5f}}}};
    const Bytes file = ht::recallFileBytes(b.build(), rows);
    ht::writeHistoryFile(folders, HistoryFileFamily::Recall, day, file);
    auto reply = RecallValuesReply(r, folders);
    ASSERT_TRUE(reply);
    const auto decoded = protocol::decodeRecallReply(*reply);
    ASSERT_TRUE(decoded.ok());
    EXPECT_EQ(decoded->count, 1);
    // The first 9 bytes of the file precede the record of group 1; the rest has to come back byte
    // for byte.
    EXPECT_EQ(Bytes(decoded->records.begin(), decoded->records.end()), Bytes(file.begin() + 9, file.end()));
    r.group = 3;
    reply = RecallValuesReply(r, folders);
    ASSERT_TRUE(reply);
    EXPECT_EQ(*reply, ht::cat({{'H', 'S', '6'}, {0, 0, 0, 0}})) << "a group without records";
}

TEST_F(RequestHandlers, AShiftOfMoreRowsThanAnyPlantKeepsIsRefusedBeforeItFillsMemory)
{
    HistoryRequest r;
    r.command = HistoryCommand::HR1;
    r.mode = 1;
    r.date = ht::localTime(2024, 5, 10);
    // The largest 32-bit value: at one row an hour and 4 bytes a value, the reply would need over
    // 8 GB if the rows were not limited first.
    r.shiftHours = 2147483647;
    r.shiftNo = 1;
    r.step = 1;
    r.points = {{0, 3}};
    std::string error;
    EXPECT_FALSE(ReportValuesReply(r, folders, &error));
    EXPECT_NE(error.find("at most 10000"), std::string::npos) << error;
    // The test writes no history file, yet a reply is expected: 3 letters and 1000 x 8 floats,
    // 32003 bytes.
    r.shiftHours = 1000; // 1000 rows of 8 points: answered, sized to its content
    r.points.assign(8, {0, 3});
    const auto reply = ReportValuesReply(r, folders, &error);
    ASSERT_TRUE(reply) << error;
    EXPECT_EQ(reply->size(), 3u + 4u * 8000u);
}
