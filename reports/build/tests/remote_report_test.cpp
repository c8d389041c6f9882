// The remote road against a stand-in of the history service on loopback, built from the service's
// own answer functions: the same cells as the local road on the same files (also for definitions
// asked in pieces), a stranger's reply ignored, a reply cut short, and no reply at all; for the
// periodic, instant and recall reports; without the service, each says why.
#include "history/testing/free_history_ports.h"
#include "reports/build/periodic_report.h"
#include "reports/build/recall_report.h"
#include "reports/build/report_workbook.h"
#include "reports/testing/report_fixture.h"

#include <gtest/gtest.h>

using namespace dcs;
using namespace dcs::reports;
using namespace dcs::reports::testing;
namespace ht = dcs::history::testing;

namespace {


// Points alternate by index: even ones are analog with 0 as the last argument, odd ones digital
// with 4. With n = 3 that gives P0 analog, P1 digital, P2 analog, so three points already cover
// both kinds.
template <class Form>
Form withPoints(int n, std::int32_t date)
{
    Form f;
    f.m_tDate = CTime{date};
    for (int i = 0; i < n; ++i)
        f.AddPoint("P" + std::to_string(i), "", "", i % 2 ? kDigitalPoint : kAnalogPoint, i % 2 ? 4 : 0);
    return f;
}

} // namespace

// Both roads read one folder, and only the station address passed to the environment chooses
// between them. The log is shared by all builds of a test, so a check on it at the end covers
// every earlier build too.
class RemoteReports : public ::testing::Test {
protected:
    RemoteReports() { folder.writeHistoryFiles(); }

    // Each call records into a fresh SpreadsheetRecord, so the cells of two builds can be compared
    // without one overwriting the other.
    std::shared_ptr<SpreadsheetRecord> build(const CForm& form, bool local, std::chrono::milliseconds timeout)
    {
        auto record = std::make_shared<SpreadsheetRecord>();
        ReportEnvironment env = folder.environment(record, log, local ? "10.0.0.1" : "10.0.0.2");
        env.ports = ports;
        env.replyTimeout = timeout;
        // A fixed present lets a test compare the time in a request with an exact value.
        env.now = [this] { return present; };
        ReportBuilder builder(env);
        form.BuildReport(builder);
        return record;
    }
    std::shared_ptr<SpreadsheetRecord> remote(const CForm& form, std::chrono::milliseconds timeout = std::chrono::seconds(20))
    {
        return build(form, false, timeout);
    }
    std::shared_ptr<SpreadsheetRecord> local(const CForm& form) { return build(form, true, {}); }

    ReportFolder folder{"tabulo_remote"};
    protocol::HistoryPorts ports = ht::freeHistoryPorts();
    HistoryServiceStandIn service{folder.folders(), ports};
    RecordingLog log;
    const std::int32_t present = ht::localTime(2005, 4, 2, 10, 0, 15);
};

TEST_F(RemoteReports, SameCellsAsTheLocalRoad)
{
    CReliefForm shift = withPoints<CReliefForm>(23, ht::localTime(2005, 4, 2));
    shift.m_nShiftNo = 4;
    CDayForm day = withPoints<CDayForm>(23, ht::localTime(2005, 4, 30));
    day.m_nDataInterval = 5;
    CMonthForm month = withPoints<CMonthForm>(3, ht::localTime(2005, 4, 1));
    month.m_nDataInterval = 7;
    CYearForm year = withPoints<CYearForm>(3, ht::localTime(2005, 1, 1));
    year.m_nDataMode = 0;
    // The piece counts below are listed in this order of forms, so reordering the list means
    // reordering them too.
    for (const CForm* form : std::initializer_list<const CForm*>{&shift, &day, &month, &year}) {
        const auto there = remote(*form);
        const auto here = local(*form);
        EXPECT_TRUE(there->visible) << form->GetRuntimeClass()->m_lpszClassName;
        // Two empty workbooks would also compare equal; this keeps the next check from passing on
        // nothing.
        EXPECT_FALSE(there->cells.empty());
        EXPECT_EQ(there->cells, here->cells) << form->GetRuntimeClass()->m_lpszClassName;
    }
    // 23 points went in pieces of 8, 8, 7 (shift) and 10, 10, 3 (day), each within 100 bytes.
    std::vector<std::size_t> counts;
    for (const auto& r : service.requests())
        counts.push_back(r.points.size());
    // A shift request has 31 bytes before its points and 8 for each: 8 points make 95, a ninth
    // would make 103. A day request has 19, so 10 points make 99. The local builds add no entry
    // here.
    EXPECT_EQ(counts, (std::vector<std::size_t>{8, 8, 7, 10, 10, 3, 3, 3}));
    for (const std::size_t length : service.requestLengths())
        EXPECT_LE(length, protocol::kHistoryRequestMaxBytes);
    EXPECT_TRUE(log.messages().empty());
}

TEST_F(RemoteReports, AStrangersReplyIsIgnored)
{
    service.setReply(StandInReply::StrangerFirst);
    CDayForm day = withPoints<CDayForm>(3, ht::localTime(2005, 4, 2));
    const auto there = remote(day);
    EXPECT_EQ(there->cells, local(day)->cells);
    // A fixed number besides the comparison, so that the same wrong value on both roads would
    // still fail.
    EXPECT_EQ(std::get<float>(there->cells.at({1, 4})), 202.0f);
}

TEST_F(RemoteReports, AReplyCutShortLeavesItsCellsEmpty)
{
    service.setReply(StandInReply::CutShort);
    CDayForm day = withPoints<CDayForm>(3, ht::localTime(2005, 4, 2));
    day.m_nDataMode = 0;
    // Three points share row 1 in blocks of four columns: names in columns 1, 5 and 9, values in
    // 3, 7 and 11.
    day.m_nPerRow = 3;
    const auto there = remote(day);
    // Three values asked, one and a half came: only the first is written.
    EXPECT_EQ(std::get<float>(there->cells.at({1, 3})), 300.0f);
    // The half value of P1 must not be turned into a number; its cell is absent from the record,
    // as is that of P2, whose value never came.
    EXPECT_EQ(there->cells.count({1, 7}), 0u);
    EXPECT_EQ(there->cells.count({1, 11}), 0u);
    // Names come from the form's own definition, so P2 is printed although its value is missing.
    EXPECT_EQ(std::get<std::string>(there->cells.at({1, 9})), "P2");
    EXPECT_TRUE(there->visible);
}

TEST_F(RemoteReports, NoReplyEndsWithTheTimeOutAndNoWorkbook)
{
    service.setReply(StandInReply::Drop);
    CYearForm year = withPoints<CYearForm>(2, ht::localTime(2005, 1, 1));
    // Nothing will answer, so the whole timeout is waited out; the short one replaces the default
    // of 20 seconds.
    const auto there = remote(year, std::chrono::milliseconds(1500));
    EXPECT_FALSE(there->saved);
    EXPECT_FALSE(there->visible);
    EXPECT_EQ(log.texts(), (std::vector<std::string>{kReplyTimeoutMessage}));
}

TEST_F(RemoteReports, ReplyPortInUse)
{
    // Holds the port the day report needs for its reply. The listener must live until the build
    // has ended, hence a named local rather than a temporary.
    const TcpListener taken = TcpListener::listen(ports.dayMonth, 0, 1);
    CDayForm day = withPoints<CDayForm>(1, ht::localTime(2005, 4, 2));
    const auto there = remote(day);
    EXPECT_FALSE(there->visible);
    EXPECT_EQ(log.texts(), (std::vector<std::string>{"Socket Fail to Create"}));
    // The reply port is opened before anything is asked: when that fails, the service has seen no
    // request.
    EXPECT_TRUE(service.requests().empty());
}

namespace {

CMemoryForm recallForm(std::int32_t columns)
{
    CMemoryForm f;
    f.m_nMemGroup = 3;
    f.m_tDate = CTime{ht::localTime(2005, 4, 2)};
    f.m_nColumns = columns;
    return f;
}

} // namespace

TEST_F(RemoteReports, InstantInRequestsOfElevenPointsWithOnePresentMoment)
{
    writeInstantHourFiles(folder.folders());
    const CCurrentForm f = instantForm(23);
    const auto there = remote(f);
    EXPECT_TRUE(there->visible);
    EXPECT_EQ(there->cells, local(f)->cells);
    // Point 4 (analog), point 5 (gone: no value), point 6 (analog) keeps its own value.
    EXPECT_EQ(std::get<float>(there->cells.at({2, 7})), 2.5f);
    // Counted from 0 with three points to a row, point 5 belongs in the third block of row 2. Its
    // value is left out but its place is kept, so point 6 still starts row 3.
    EXPECT_EQ(there->cells.count({2, 11}), 0u);
    EXPECT_EQ(std::get<float>(there->cells.at({3, 3})), 2.5f);
    EXPECT_EQ(std::get<std::int32_t>(there->cells.at({3, 7})), 1);
    std::vector<std::size_t> counts;
    for (const auto& r : service.requests()) {
        counts.push_back(r.points.size());
        // The pieces of one report must carry the same moment, or its points would be read at
        // different times.
        EXPECT_EQ(r.time, present);
    }
    // Checked before the second remote build below, which adds its own requests to the same list.
    EXPECT_EQ(counts, (std::vector<std::size_t>{11, 11, 1}));
    // 11 bytes come before the points and each point takes 8: 11 + 88 = 99 and 11 + 8 = 19. A
    // twelfth point would make 107, over the limit.
    EXPECT_EQ(service.requestLengths(), (std::vector<std::size_t>{99, 99, 19}));
    EXPECT_TRUE(log.messages().empty());

    // A stranger's forged values are not taken.
    service.setReply(StandInReply::StrangerFirst);
    EXPECT_EQ(remote(f)->cells, there->cells);
}

TEST_F(RemoteReports, RecallPrintsWhatTheLocalRoadPrints)
{
    writeRecallDay(folder.home(), "127.0.0.1");
    for (const std::int32_t columns : {5, 2}) {
        const CMemoryForm f = recallForm(columns);
        const auto there = remote(f);
        EXPECT_TRUE(there->visible);
        // Three records of twelve cells and one cell besides, 37 in all, whichever number of
        // columns is set.
        EXPECT_EQ(there->cells.size(), 1u + 3 * 12);
        EXPECT_EQ(there->cells, local(f)->cells) << columns;
    }
    // One request for each remote build and none for the local ones. It is an ASSERT because the
    // next lines index the list.
    ASSERT_EQ(service.requests().size(), 2u);
    EXPECT_EQ(service.requests()[0].group, 3);
    EXPECT_EQ(service.requestLengths()[0], 11u);
    EXPECT_TRUE(log.messages().empty());
}

TEST_F(RemoteReports, RecallFromAStrangerCutShortOrNotAtAll)
{
    writeRecallDay(folder.home(), "127.0.0.1");
    const CMemoryForm f = recallForm(5);
    service.setReply(StandInReply::StrangerFirst);
    EXPECT_EQ(remote(f)->cells, local(f)->cells);

    // The last record cut: the two before it are printed.
    service.setReply(StandInReply::CutShort);
    const auto cut = remote(f);
    EXPECT_TRUE(cut->visible);
    // The incomplete third record is dropped whole, leaving 1 + 24 = 25 cells.
    EXPECT_EQ(cut->cells.size(), 1u + 2 * 12);
    EXPECT_EQ(std::get<float>(cut->cells.at({9, 5})), 10.0f);

    service.setReply(StandInReply::Drop);
    const auto none = remote(f, std::chrono::milliseconds(1500));
    EXPECT_FALSE(none->visible);
    // Exactly one message in the shared log also proves that the stranger's reply and the cut
    // reply were not reported.
    EXPECT_EQ(log.texts(), (std::vector<std::string>{kReplyTimeoutMessage}));
}

// Without the history service (nothing listens on its request port), each report of the remote
// road says why, once, and leaves no workbook; so does a history station address that is no
// address.
TEST(RemoteReportsWithoutTheService, EachSaysWhyOnce)
{
    const std::int32_t present = ht::localTime(2005, 4, 2, 10, 0, 15);
    const auto build = [&](const ReportFolder& folder, const CForm& form, RecordingLog& log) {
        auto record = std::make_shared<SpreadsheetRecord>();
        ReportEnvironment env = folder.environment(record, log, "10.0.0.2");
        env.ports = ht::freeHistoryPorts();
        env.now = [&] { return present; };
        ReportBuilder builder(env);
        form.BuildReport(builder);
        return record;
    };
    ReportFolder folder{"tabulo_no_service"};
    // The files are all there, so a report that fell back to reading them locally would become
    // visible and fail the test.
    folder.writeHistoryFiles();
    writeInstantHourFiles(folder.folders());
    writeRecallDay(folder.home(), "127.0.0.1");
    CReliefForm shift = withPoints<CReliefForm>(3, ht::localTime(2005, 4, 2));
    CDayForm day = withPoints<CDayForm>(3, ht::localTime(2005, 4, 2));
    const CCurrentForm instant = instantForm(3);
    const CMemoryForm recall = recallForm(5);
    for (const CForm* form : std::initializer_list<const CForm*>{&shift, &day, &instant, &recall}) {
        SCOPED_TRACE(form->GetRuntimeClass()->m_lpszClassName);
        // A new log for each form, so that "once" is counted per report.
        RecordingLog log;
        const auto record = build(folder, *form, log);
        EXPECT_FALSE(record->visible);
        EXPECT_EQ(log.texts(), std::vector<std::string>{HistoryServiceUnreachableMessage("127.0.0.1")});
        ASSERT_EQ(log.messages().size(), 1u);
        EXPECT_EQ(log.messages()[0].caption, "注意");
    }
    // The loop compares the message with the function that makes it; this pins the wording itself.
    EXPECT_EQ(HistoryServiceUnreachableMessage("127.0.0.1"), "不能连接历史站127.0.0.1的历史数据服务，报表未生成。");

    ReportFolder badAddress{"tabulo_bad_address", "10.0.x.1"};
    badAddress.writeHistoryFiles();
    RecordingLog log;
    EXPECT_FALSE(build(badAddress, day, log)->visible);
    EXPECT_EQ(log.texts(), std::vector<std::string>{"历史站地址“10.0.x.1”不正确，报表未生成。"});
}
