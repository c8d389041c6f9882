// The moments of the periodic reports against the worked examples of the history service and of
// the report program.
#include "history/calendar/report_moments.h"
#include "history/testing/history_builders.h"

#include <gtest/gtest.h>

#include <ctime>

using namespace dcs::history;

namespace {

// Seconds of a UTC calendar moment given without carry-over.
std::int32_t utc(int year, int month, int day, int hour = 0)
{
    // timegm reads the fields as UTC whatever the time zone, so the expected values do not come
    // from the mktime call under test.
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    return static_cast<std::int32_t>(timegm(&t));
}

} // namespace

class ReportMoments : public ::testing::Test {
protected:
    // With UTC as the local zone, the local moments of the code and the UTC ones of the test
    // agree, and no change to summer time shifts an hour. It must be in place before a request is
    // evaluated, which the fixture ensures.
    dcs::history::testing::ScopedTimeZone zone{"UTC0"};
};

TEST_F(ReportMoments, RowsAndMomentsOfTheWorkedExamples)
{
    struct Case {
        const char* name;
        // Filled in the order kind, mode, date, step, shift start, shift length, shift number.
        // Fields left out at the end keep their defaults, such as step 1.
        PeriodicReportRequest request;
        std::vector<std::int32_t> moments;
        std::vector<int> hours; // as computed, before carry-over (empty: not checked)
    };
    // 13:00 and not midnight, so a result that kept the date's own hour would show.
    const std::int32_t may5 = utc(2005, 5, 5, 13);
    // Worked through for shift 4 of 6 h at step 2: the shift starts at (4 - 1) x 6 = 18, so the
    // rows are 20, 22 and 24. For the year dated in January, D is 31: June 31 and September 31
    // carry over to July 1 and October 1, while March and December have that day.
    const Case cases[] = {
        {"shift 1 of 6 h from hour 0, step 2", {PeriodicReportKind::Shift, 1, may5, 2, 0, 6, 1},
         {utc(2005, 5, 5, 2), utc(2005, 5, 5, 4), utc(2005, 5, 5, 6)}, {2, 4, 6}},
        {"the same shift in mode 0", {PeriodicReportKind::Shift, 0, may5, 2, 0, 6, 1}, {utc(2005, 5, 5, 6)}, {6}},
        {"shift 4: hour 24 is the next midnight", {PeriodicReportKind::Shift, 1, may5, 2, 0, 6, 4},
         {utc(2005, 5, 5, 20), utc(2005, 5, 5, 22), utc(2005, 5, 6, 0)}, {20, 22, 24}},
        {"shift length 7, step 2: 3 rows", {PeriodicReportKind::Shift, 1, may5, 2, 8, 7, 1},
         {utc(2005, 5, 5, 10), utc(2005, 5, 5, 12), utc(2005, 5, 5, 14)}, {}},
        {"day, step 5", {PeriodicReportKind::Day, 1, may5, 5},
         {utc(2005, 5, 5, 5), utc(2005, 5, 5, 10), utc(2005, 5, 5, 15), utc(2005, 5, 5, 20), utc(2005, 5, 6, 0)},
         {5, 10, 15, 20, 24}},
        {"day, step 24 or more: one row at hour 24", {PeriodicReportKind::Day, 1, may5, 30}, {utc(2005, 5, 6, 0)}, {24}},
        {"day in mode 0", {PeriodicReportKind::Day, 0, may5}, {utc(2005, 5, 6, 0)}, {}},
        {"month of April, step 7", {PeriodicReportKind::Month, 1, utc(2005, 4, 12), 7},
         {utc(2005, 4, 7), utc(2005, 4, 14), utc(2005, 4, 21), utc(2005, 4, 28), utc(2005, 4, 30)}, {}},
        {"February in a leap year: day 28", {PeriodicReportKind::Month, 0, utc(2024, 2, 10)}, {utc(2024, 2, 28)}, {}},
        {"year dated 1 January, step 3", {PeriodicReportKind::Year, 1, utc(2005, 1, 1), 3},
         {utc(2005, 3, 31), utc(2005, 7, 1), utc(2005, 10, 1), utc(2005, 12, 31)}, {}},
        {"the same year in mode 0: 31 January", {PeriodicReportKind::Year, 0, utc(2005, 1, 1)}, {utc(2005, 1, 31)}, {}},
        {"year asked in April, step 3: days 30", {PeriodicReportKind::Year, 1, utc(2005, 4, 20), 3},
         {utc(2005, 3, 30), utc(2005, 6, 30), utc(2005, 9, 30), utc(2005, 12, 30)}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto moments = PeriodicReportMoments(c.request);
        ASSERT_TRUE(moments.has_value());
        // Stops here on a wrong row count, as the loop reads the result by the index of the
        // expected rows.
        ASSERT_EQ(moments->size(), c.moments.size());
        for (std::size_t i = 0; i < c.moments.size(); ++i) {
            EXPECT_EQ((*moments)[i].time, c.moments[i]) << "row " << i;
            // The hour is checked apart from the time because carry-over hides it there: hour 24
            // and the next day's hour 0 have the same seconds.
            if (!c.hours.empty()) {
                EXPECT_EQ((*moments)[i].hour, c.hours[i]) << "row " << i;
            }
        }
    }
}

TEST_F(ReportMoments, InvalidRequestsAreRefused)
{
    struct Case {
        const char* name;
        PeriodicReportRequest request;
    };
    // Each request breaks one rule only. The date 0 does not matter, since the checks come before
    // the date is used.
    const Case cases[] = {
        {"step 0", {PeriodicReportKind::Day, 1, 0, 0}},
        {"negative step", {PeriodicReportKind::Month, 1, 0, -2}},
        {"negative shift length", {PeriodicReportKind::Shift, 0, 0, 1, 0, -8, 1}},
        {"mode 2", {PeriodicReportKind::Year, 2, 0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // New for each case, so a text found in it belongs to this refusal.
        std::string why;
        EXPECT_FALSE(PeriodicReportMoments(c.request, &why).has_value());
        EXPECT_FALSE(why.empty());
    }
    // 2 / 4 rounds down to 0 rows. The request is valid all the same, so the result holds an empty
    // list, which callers must tell apart from no result.
    EXPECT_TRUE(PeriodicReportMoments({PeriodicReportKind::Shift, 1, 0, 4, 0, 2, 1})->empty())
        << "a shift shorter than its step has no rows";
}
