// The record search: Ctrl+F from the start, F3 from where the last hit left it, and the question
// whether to search again once everything was searched.
#include "history/editor/parvek_doc.h"
#include "history/editor/testing/parvek_fixture.h"

#include <gtest/gtest.h>

namespace dcs::history {
namespace {

using testing::DefinitionsBuilder;
using testing::ParvekProject;
using testing::RecallGroupRow;

// The tests compare whole lists of asked prompts with this value, so a change to the text,
// caption, buttons or either of the last two fields fails here.
const Prompt kSearchAgain{Message{"已经搜索了全部记录点,需要重新搜索吗?", "注意", MessageKind::Question}, Buttons::YesNo,
                          Answer::No, true};
const Prompt kNotFound{Message{"没有搜索到记录点!", "注意", MessageKind::Error}, Buttons::Ok, std::nullopt, true};

// The definitions must be on disk before opened() runs, so doc is filled in the constructor body
// and not in the initializer list. Members are destroyed in reverse order, so the document goes
// before the project it was opened from.
struct SearchProject {
    explicit SearchProject(const DefinitionsBuilder& defs) : project("search")
    {
        defs.write(project.folder());
        doc = project.opened();
    }
    ParvekProject project;
    std::unique_ptr<CParvekDoc> doc;
};

// The group is a group number, not a list position, and is 0 for hits outside the recall groups.
// The checks are EXPECTs, so one wrong field does not hide the others.
void expectHit(const SearchHit& hit, RecordKind kind, std::int32_t group, bool openGroup)
{
    EXPECT_TRUE(hit.found);
    EXPECT_EQ(hit.kind, kind);
    EXPECT_EQ(hit.group, group);
    EXPECT_EQ(hit.openGroup, openGroup);
}

TEST(ParvekSearchTest, ANormalRecordIsFoundAgainOnlyAfterTheQuestion)
{
    SearchProject s(DefinitionsBuilder().normal("AI01", HistoryPointKind::AI).normal("AI02", HistoryPointKind::AI));
    expectHit(s.doc->OnSearchRecord("AI01"), RecordKind::Normal, 0, false);
    EXPECT_EQ(s.doc->m_nCurType, 1);
    EXPECT_TRUE(s.project.prompter.asked().empty());

    // AI01 occurs once, so the next search runs out and asks. Yes starts over and reaches the same
    // record within the same call.
    s.project.prompter.script({Answer::Yes});
    expectHit(s.doc->OnSearchNext(), RecordKind::Normal, 0, false);
    EXPECT_EQ(s.project.prompter.asked(), (std::vector<Prompt>{kSearchAgain}));

    s.project.prompter.clear();
    s.project.prompter.script({Answer::No});
    EXPECT_FALSE(s.doc->OnSearchNext().found);
    EXPECT_EQ(s.project.prompter.asked(), (std::vector<Prompt>{kSearchAgain}));
    // Refusing the question resets the stage to 0 as well as reporting no hit.
    EXPECT_EQ(s.doc->m_nSearchStage, 0);
}

TEST(ParvekSearchTest, AnSOENameIsFoundByEverySearchNext)
{
    // The two groups hold only other names, so the SOE entry is the sole match. Searching on from
    // an SOE hit goes round to the first list without a question, which is why each call returns
    // here.
    SearchProject s(DefinitionsBuilder()
                        .soe("DI01")
                        .recall(RecallGroupRow{4, "", {{"DI02"}}, {{"AI01"}}})
                        .recall(RecallGroupRow{7, "", {{"DI02"}}, {}}));
    expectHit(s.doc->OnSearchRecord("DI01"), RecordKind::Soe, 0, false);
    for (int i = 0; i < 3; ++i)
        expectHit(s.doc->OnSearchNext(), RecordKind::Soe, 0, false);
    EXPECT_EQ(s.doc->m_nCurType, 5);
    EXPECT_TRUE(s.project.prompter.asked().empty());
}

TEST(ParvekSearchTest, ATriggerInTwoGroupsIsFoundInTheFirstGroupThenInTheSecond)
{
    SearchProject s(DefinitionsBuilder()
                        .recall(RecallGroupRow{1, "", {{"DI02"}}, {}})
                        .recall(RecallGroupRow{2, "", {{"DI02"}, {"DI01"}}, {}})
                        .recall(RecallGroupRow{3, "", {{"DI01"}}, {}})
                        .recall(RecallGroupRow{5, "", {{"DO01"}}, {}}));
    // The match is the second trigger of group 2, so all triggers of a group are compared, not
    // just the first.
    expectHit(s.doc->OnSearchRecord("DI01"), RecordKind::RecallGroups, 2, true);
    EXPECT_EQ(s.doc->m_nCurType, 4);
    expectHit(s.doc->OnSearchNext(), RecordKind::RecallGroups, 3, true);
    // Group 5 does not hold DI01, so the search after group 3 runs out, and Yes leads back to
    // group 2.
    s.project.prompter.script({Answer::Yes});
    expectHit(s.doc->OnSearchNext(), RecordKind::RecallGroups, 2, true);
    EXPECT_EQ(s.project.prompter.asked(), (std::vector<Prompt>{kSearchAgain}));
}

TEST(ParvekSearchTest, TheListsAreSearchedInOrderAndRecallItemsGoOnGroupByGroup)
{
    SearchProject s(DefinitionsBuilder()
                        .hour("AI01", HistoryPointKind::AI, StatisticCode::Average)
                        .day("AI01", HistoryPointKind::AI, StatisticCode::Average)
                        .recall(RecallGroupRow{2, "", {{"DI01"}}, {{"AI01"}}})
                        .recall(RecallGroupRow{6, "", {{"DI01"}}, {{"AI02"}, {"AI01"}}})
                        .soe("AI01"));
    expectHit(s.doc->OnSearchRecord("AI01"), RecordKind::Hour, 0, false);
    expectHit(s.doc->OnSearchNext(), RecordKind::Day, 0, false);
    expectHit(s.doc->OnSearchNext(), RecordKind::RecallItems, 2, false);
    // The type number does not give the search order: recall items are 6 and SOE is 5, yet the
    // items are searched first.
    EXPECT_EQ(s.doc->m_nCurType, 6);
    EXPECT_EQ(s.doc->m_nCurGroup, 2);
    // The search resumes after the group kept in m_nCurGroup. In group 6 the name is the second
    // item.
    expectHit(s.doc->OnSearchNext(), RecordKind::RecallItems, 6, false);
    EXPECT_EQ(s.doc->m_nCurGroup, 6);
    expectHit(s.doc->OnSearchNext(), RecordKind::Soe, 0, false);
    expectHit(s.doc->OnSearchNext(), RecordKind::Hour, 0, false);
    EXPECT_TRUE(s.project.prompter.asked().empty());
}

TEST(ParvekSearchTest, ANameFoundNowhereIsToldAndSearchNextWaitsForAText)
{
    SearchProject s(DefinitionsBuilder().normal("AI01", HistoryPointKind::AI));
    EXPECT_FALSE(s.doc->OnUpdateSearchNext());
    EXPECT_FALSE(s.doc->OnSearchRecord("XX99").found);
    EXPECT_EQ(s.project.prompter.asked(), (std::vector<Prompt>{kNotFound}));
    // A search that found nothing still leaves its text behind, and that is enough to enable the
    // next search.
    EXPECT_TRUE(s.doc->OnUpdateSearchNext());
}

} // namespace
} // namespace dcs::history
