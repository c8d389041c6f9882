// The reports against the real history service: Quenda started as a process on loopback with ports
// of its own, serving hour and day files the test wrote; the remote road writes the same cells as
// the local road on the same files.
#include "history/app/testing/quenda_process.h"
#include "reports/build/periodic_report.h"
#include "reports/testing/report_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace dcs;
using namespace dcs::reports;
using namespace dcs::reports::testing;
namespace ht = dcs::history::testing;
using namespace std::chrono_literals;

namespace {

template <class Form>
Form withPoints(std::int32_t date)
{
    Form f;
    f.m_tDate = CTime{date};
    addThreePoints(f);
    return f;
}

} // namespace

class ReportsFromQuenda : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder.writeHistoryFiles();
        writeReportHistoryFiles(project.folders());
        quenda = project.start();
        // The request server is up once a connection is taken.
        ASSERT_TRUE(ipctest::waitFor([&] {
            try {
                (void)ht::Requester(project.ports()).connectOnly();
                return true;
            } catch (const NetError&) {
                return false;
            }
        }, 30s)) << project.logText();
    }
    void TearDown() override
    {
        if (quenda.pid() > 0) {
            EXPECT_EQ(quenda.terminate(), 0);
        }
    }

    std::shared_ptr<SpreadsheetRecord> build(const CForm& form, bool local)
    {
        auto record = std::make_shared<SpreadsheetRecord>();
        ReportEnvironment env = folder.environment(record, log, local ? "10.0.0.1" : "10.0.0.2");
        env.ports = project.ports();
        env.replyTimeout = 20s;
        ReportBuilder builder(env);
        form.BuildReport(builder);
        return record;
    }

    ht::QuendaProject project;
    ReportFolder folder{"tabulo_quenda"};
    ChildProcess quenda;
    RecordingLog log;
};

TEST_F(ReportsFromQuenda, EveryPeriodicReportHasTheLocalCells)
{
    CReliefForm shift = withPoints<CReliefForm>(ht::localTime(2005, 4, 2));
    shift.m_nShiftNo = 2;
    CDayForm day = withPoints<CDayForm>(ht::localTime(2005, 4, 30));
    day.m_nDataInterval = 3;
    CMonthForm month = withPoints<CMonthForm>(ht::localTime(2005, 4, 1));
    CYearForm year = withPoints<CYearForm>(ht::localTime(2005, 1, 1));
    // The day report holds the AI point's hour values of the 30th (3000 + hour).
    const auto dayCells = build(day, false)->cells;
    EXPECT_TRUE(std::any_of(dayCells.begin(), dayCells.end(), [](const auto& cell) {
        const float* v = std::get_if<float>(&cell.second);
        return v && *v >= 3000.0f && *v <= 3023.0f;
    }));
    for (const CForm* form : std::initializer_list<const CForm*>{&shift, &day, &month, &year}) {
        const auto there = build(*form, false);
        const auto here = build(*form, true);
        const char* kind = form->GetRuntimeClass()->m_lpszClassName;
        EXPECT_TRUE(there->visible) << kind;
        EXPECT_TRUE(there->saved) << kind;
        EXPECT_FALSE(there->cells.empty()) << kind;
        EXPECT_EQ(there->cells, here->cells) << kind;
    }
    EXPECT_TRUE(log.messages().empty()) << project.logText();
}
