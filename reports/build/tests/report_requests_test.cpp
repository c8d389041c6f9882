// The requests of the periodic reports against bytes composed by hand, their cutting into pieces
// the history service reads whole, and the reading of replies cut short or with other letters.
#include "reports/build/periodic_report.h"
#include "reports/build/report_exchange.h"

#include "history/testing/history_builders.h"

#include <gtest/gtest.h>

using namespace dcs;
using namespace dcs::reports;
using dcs::history::testing::cat;
using protocol::HistoryCommand;

namespace {

Bytes ints(std::initializer_list<std::int32_t> values)
{
    Bytes out;
    for (const std::int32_t v : values)
        for (int s = 0; s < 32; s += 8)
            out.push_back(std::uint8_t(v >> s));
    return out;
}
Bytes letters(const char* s) { return Bytes(s, s + 3); }

Bytes encoded(const protocol::HistoryRequest& r)
{
    Bytes out;
    protocol::encodeHistoryRequest(out, r);
    return out;
}

template <class Form>
Form withPoints(int n)
{
    Form f;
    f.m_tDate = CTime{1112400000};
    for (int i = 0; i < n; ++i)
        f.AddPoint("P" + std::to_string(i), "", "", 100 + i, i % 8);
    return f;
}

} // namespace

TEST(ReportRequests, ShiftAndDayRequestBytes)
{
    CReliefForm shift = withPoints<CReliefForm>(3);
    shift.m_nShiftStart = 8;
    shift.m_nShiftNo = 2;
    const Bytes s = encoded(periodicRequest(periodicDefinition(shift)));
    EXPECT_EQ(s.size(), 55u);
    EXPECT_EQ(s, cat({letters("HR1"), ints({1, 1112400000, 8, 6, 2, 2, 3, 0, 100, 1, 101, 2, 102})}));

    CDayForm day = withPoints<CDayForm>(3);
    day.m_nDataMode = 0;
    const Bytes d = encoded(periodicRequest(periodicDefinition(day)));
    EXPECT_EQ(d.size(), 43u);
    EXPECT_EQ(d, cat({letters("HR2"), ints({0, 1112400000, 2, 3, 0, 100, 1, 101, 2, 102})}));

    // Month and year: their letters; an interval below 1 asks for 1.
    CMonthForm month = withPoints<CMonthForm>(0);
    month.m_nDataInterval = 0;
    EXPECT_EQ(encoded(periodicRequest(periodicDefinition(month))), cat({letters("HR3"), ints({1, 1112400000, 1, 0})}));
    CYearForm year = withPoints<CYearForm>(1);
    EXPECT_EQ(encoded(periodicRequest(periodicDefinition(year))),
              cat({letters("HR4"), ints({1, 1112400000, 1, 1, 0, 100})}));
}

TEST(ReportRequests, LongDefinitionsAreAskedInPiecesTheServiceReadsWhole)
{
    struct Case {
        protocol::HistoryRequest request;
        std::vector<std::size_t> pieces;
    };
    const Case cases[] = {
        {periodicRequest(periodicDefinition(withPoints<CReliefForm>(23))), {8, 8, 7}},
        {periodicRequest(periodicDefinition(withPoints<CDayForm>(23))), {10, 10, 3}},
        {periodicRequest(periodicDefinition(withPoints<CYearForm>(20))), {10, 10}},
        {periodicRequest(periodicDefinition(withPoints<CMonthForm>(0))), {0}},
    };
    for (const Case& c : cases) {
        const auto pieces = splitHistoryRequest(c.request);
        std::vector<std::size_t> sizes;
        std::vector<protocol::HistoryPoint> joined;
        for (const auto& p : pieces) {
            sizes.push_back(p.points.size());
            joined.insert(joined.end(), p.points.begin(), p.points.end());
            EXPECT_LE(encoded(p).size(), protocol::kHistoryRequestMaxBytes);
            EXPECT_EQ(p.command, c.request.command);
            EXPECT_EQ(p.date, c.request.date);
        }
        EXPECT_EQ(sizes, c.pieces);
        EXPECT_EQ(joined, c.request.points);
    }
    // The pieces of the shift report: same frame, the next points.
    const auto shift = splitHistoryRequest(periodicRequest(periodicDefinition(withPoints<CReliefForm>(23))));
    EXPECT_EQ(encoded(shift[2]), cat({letters("HR1"), ints({1, 1112400000, 0, 6, 1, 2, 7, 0, 116, 1, 117, 2, 118, 3,
                                                            119, 4, 120, 5, 121, 6, 122})}));
}

TEST(ReportReplies, ValuesPresentMissingAndOtherLetters)
{
    const Bytes whole = cat({letters("HS2"), {0x00, 0x00, 0x80, 0x3F}, {0x00, 0x00, 0x20, 0x41}});
    EXPECT_EQ(*readValuesReply(whole, HistoryCommand::HR2, 2), (std::vector<std::optional<float>>{1.0f, 10.0f}));
    // Cut short: the values that did not come stay missing, a partial value too.
    const Bytes cut(whole.begin(), whole.end() - 2);
    EXPECT_EQ(*readValuesReply(cut, HistoryCommand::HR2, 3),
              (std::vector<std::optional<float>>{1.0f, std::nullopt, std::nullopt}));
    // Bytes beyond the expected values are not read.
    EXPECT_EQ(*readValuesReply(whole, HistoryCommand::HR2, 1), (std::vector<std::optional<float>>{1.0f}));
    // Other letters, also those of the month report that shares the day report's port.
    EXPECT_FALSE(readValuesReply(whole, HistoryCommand::HR1, 2));
    EXPECT_FALSE(readValuesReply(whole, HistoryCommand::HR3, 2));
    EXPECT_FALSE(readValuesReply(Bytes{'H', 'S'}, HistoryCommand::HR2, 0));
}
