// The remote road against a stand-in of the history service on loopback, built from the service's
// own answer functions: the same cells as the local road on the same files (also for definitions
// asked in pieces), a stranger's reply ignored, a reply cut short, and no reply at all.
#include "reports/build/periodic_report.h"
#include "history/testing/free_history_ports.h"
#include "reports/testing/report_fixture.h"

#include <gtest/gtest.h>

using namespace dcs;
using namespace dcs::reports;
using namespace dcs::reports::testing;
namespace ht = dcs::history::testing;

namespace {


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

class RemoteReports : public ::testing::Test {
protected:
    RemoteReports() { folder.writeHistoryFiles(); }

    std::shared_ptr<SpreadsheetRecord> build(const CForm& form, bool local, std::chrono::milliseconds timeout)
    {
        auto record = std::make_shared<SpreadsheetRecord>();
        ReportEnvironment env = folder.environment(record, log, local ? "10.0.0.1" : "10.0.0.2");
        env.ports = ports;
        env.replyTimeout = timeout;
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
    for (const CForm* form : std::initializer_list<const CForm*>{&shift, &day, &month, &year}) {
        const auto there = remote(*form);
        const auto here = local(*form);
        EXPECT_TRUE(there->visible) << form->GetRuntimeClass()->m_lpszClassName;
        EXPECT_FALSE(there->cells.empty());
        EXPECT_EQ(there->cells, here->cells) << form->GetRuntimeClass()->m_lpszClassName;
    }
    // 23 points went in pieces of 8, 8, 7 (shift) and 10, 10, 3 (day), each within 100 bytes.
    std::vector<std::size_t> counts;
    for (const auto& r : service.requests())
        counts.push_back(r.points.size());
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
    EXPECT_EQ(std::get<float>(there->cells.at({1, 4})), 202.0f);
}

TEST_F(RemoteReports, AReplyCutShortLeavesItsCellsEmpty)
{
    service.setReply(StandInReply::CutShort);
    CDayForm day = withPoints<CDayForm>(3, ht::localTime(2005, 4, 2));
    day.m_nDataMode = 0;
    day.m_nPerRow = 3;
    const auto there = remote(day);
    // Three values asked, one and a half came: only the first is written.
    EXPECT_EQ(std::get<float>(there->cells.at({1, 3})), 300.0f);
    EXPECT_EQ(there->cells.count({1, 7}), 0u);
    EXPECT_EQ(there->cells.count({1, 11}), 0u);
    EXPECT_EQ(std::get<std::string>(there->cells.at({1, 9})), "P2");
    EXPECT_TRUE(there->visible);
}

TEST_F(RemoteReports, NoReplyEndsWithTheTimeOutAndNoWorkbook)
{
    service.setReply(StandInReply::Drop);
    CYearForm year = withPoints<CYearForm>(2, ht::localTime(2005, 1, 1));
    const auto there = remote(year, std::chrono::milliseconds(1500));
    EXPECT_FALSE(there->saved);
    EXPECT_FALSE(there->visible);
    EXPECT_EQ(log.texts(), (std::vector<std::string>{kReplyTimeoutMessage}));
}

TEST_F(RemoteReports, ReplyPortInUse)
{
    const TcpListener taken = TcpListener::listen(ports.dayMonth, 0, 1);
    CDayForm day = withPoints<CDayForm>(1, ht::localTime(2005, 4, 2));
    const auto there = remote(day);
    EXPECT_FALSE(there->visible);
    EXPECT_EQ(log.texts(), (std::vector<std::string>{"Socket Fail to Create"}));
    EXPECT_TRUE(service.requests().empty());
}
