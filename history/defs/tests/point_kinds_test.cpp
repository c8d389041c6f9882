// The point kind numberings and the statistic codes.
#include "history/defs/point_kinds.h"

#include <gtest/gtest.h>

using namespace dcs::history;

// Walks one table of eight kinds through each numbering and back, so a changed code fails in both
// directions. RT and TC are where the numberings part: RT is 1 in the history and station list
// codes but 2 live, TC is 2 there but 1 live. Passing a code on without converting it would
// therefore swap these two.
TEST(PointKinds, OneKindInEveryNumbering)
{
    struct Row {
        HistoryPointKind kind;
        std::int32_t history, live, stationList, section;
        const char* label;
    };
    const Row rows[] = {
        {HistoryPointKind::AI, 0, 0, 0, 1, "模入量"}, {HistoryPointKind::RT, 1, 2, 1, 3, "热电阻"},
        {HistoryPointKind::TC, 2, 1, 2, 2, "热电偶"}, {HistoryPointKind::AO, 3, 3, 3, 4, "模出量"},
        {HistoryPointKind::DI, 4, 4, 4, 5, "开入量"}, {HistoryPointKind::DO, 5, 5, 5, 6, "开出量"},
        {HistoryPointKind::AM, 6, 6, 6, 7, "数值量"}, {HistoryPointKind::DM, 7, 7, 7, 8, "逻辑量"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.label);
        // Each code is checked both ways, as a one-way check would miss two kinds that share a
        // code.
        EXPECT_EQ(codeOf(r.kind), r.history);
        EXPECT_EQ(historyKindFromCode(r.history), r.kind);
        EXPECT_EQ(codeOf(toLiveKind(r.kind)), r.live);
        EXPECT_EQ(toHistoryKind(*liveKindFromCode(r.live)), r.kind);
        // In these rows the section is the live code plus one: TC, live 1, has section 2, though
        // its history code is 2.
        EXPECT_EQ(liveSectionNumber(toLiveKind(r.kind)), r.section);
        EXPECT_EQ(codeOf(toStationListKind(r.kind)), r.stationList);
        EXPECT_EQ(toHistoryKind(*stationListKindFromCode(r.stationList)), r.kind);
        EXPECT_EQ(historyKindLabel(r.kind), r.label);
        // The digital codes 4, 5 and 7 are no unbroken range, since the analog-valued AM sits
        // between them at 6.
        EXPECT_EQ(isDigital(r.kind), r.history == 4 || r.history == 5 || r.history == 7);
    }
    // TM is a live kind and a list kind, but never a history kind.
    EXPECT_EQ(liveSectionNumber(LivePointKind::TM), 9);
    EXPECT_EQ(toHistoryKind(LivePointKind::TM), std::nullopt);
    EXPECT_EQ(toHistoryKind(StationListKind::TM), std::nullopt);
    // 8 is the first number past the last history kind, DM at 7.
    for (const std::int32_t bad : {-1, 8, 100})
        EXPECT_EQ(historyKindFromCode(bad), std::nullopt) << bad;
    for (const std::int32_t bad : {-1, 9})
        EXPECT_EQ(liveKindFromCode(bad), std::nullopt) << bad;
    EXPECT_EQ(stationListKindFromCode(9), std::nullopt);
}

TEST(PointKinds, StatisticTextsAndTheKindsTheyServe)
{
    const char* texts[] = {"当时值", "平均值", "最大值", "最小值", "累计值", "跳变次数", "置 1 次数", "置 0 次数"};
    // The code doubles as the index into the texts, so their order is part of the check. Code 0 is
    // the one statistic that both kinds accept: AI takes 0 to 4, DM takes 0 and 5 to 7.
    for (std::int32_t code = 0; code < 8; ++code) {
        const StatisticCode c = *statisticCodeFromCode(code);
        EXPECT_EQ(statisticText(c), texts[code]);
        EXPECT_EQ(statisticAllowed(HistoryPointKind::AI, c), code <= 4) << code;
        EXPECT_EQ(statisticAllowed(HistoryPointKind::DM, c), code == 0 || code >= 5) << code;
    }
    EXPECT_EQ(statisticCodeFromCode(8), std::nullopt);
    EXPECT_EQ(statisticCodeFromCode(-1), std::nullopt);
}
