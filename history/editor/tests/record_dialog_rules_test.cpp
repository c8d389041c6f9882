// The rules of the record dialogs: statistic combos and codes, field values, the trigger list of a
// recall group with its refusals, the group's OK, and the browse dialog's stations, kinds and
// point lists.
#include "history/editor/point_browse_model.h"
#include "history/editor/record_dialog_rules.h"
#include "history/editor/testing/parvek_fixture.h"

#include "platform/text/text.h"

#include <gtest/gtest.h>

namespace dcs::history {
namespace {

using testing::ParvekProject;

// These are the kind numbers that the dialog functions take as plain ints. Kind 2 has no constant
// here, so the tests write it as a literal.
constexpr int AI = 0, RT = 1, AO = 3, DI = 4, DO = 5, AM = 6, DM = 7;

TEST(RecordDialogRulesTest, DigitalKindsTakeTheDigitalComboAndNoDeadBand)
{
    for (const int kind : {DI, DO, DM}) {
        EXPECT_FALSE(DeadBandEnabled(kind)) << kind;
        EXPECT_EQ(ComboForKind(kind), StatisticCombo::Digital) << kind;
    }
    // The value -1 is no kind at all, and it gets the analog combo and an enabled dead band like
    // the analog kinds.
    for (const int kind : {AI, RT, 2, AO, AM, -1}) {
        EXPECT_TRUE(DeadBandEnabled(kind)) << kind;
        EXPECT_EQ(ComboForKind(kind), StatisticCombo::Analog) << kind;
    }
    // The order of the texts is part of the rule, because the statistic code is worked out from
    // the index of the chosen entry.
    EXPECT_EQ(ComboTexts(StatisticCombo::Analog),
              (std::vector<std::string>{"当时值", "平均值", "最大值", "最小值", "累计值"}));
    EXPECT_EQ(ComboTexts(StatisticCombo::Digital), (std::vector<std::string>{"当时值", "跳变次数", "置 1 次数", "置 0 次数"}));
}

TEST(RecordDialogRulesTest, TheStatisticCodeComesFromTheComboIndexOfTheKind)
{
    struct Case {
        int kind, index, code;
    };
    // Analog codes equal the combo index. Digital kinds share code 0, and their later entries are
    // shifted by 4: index 1 gives 5, index 2 gives 6 and index 3 gives 7. An index of -1, with
    // nothing selected, gives code 0.
    for (const Case c : {Case{DO, 0, 0}, Case{DO, 1, 5}, Case{DI, 2, 6}, Case{DM, 3, 7}, Case{AI, 0, 0},
                         Case{AI, 4, 4}, Case{AM, 2, 2}, Case{DO, -1, 0}}) {
        EXPECT_EQ(StatisticCodeFromCombo(c.kind, c.index), c.code) << c.kind << " " << c.index;
        // The way back is not checked for -1, since code 0 leads to index 0 and the missing
        // selection cannot be recovered.
        if (c.index >= 0) {
            EXPECT_EQ(ComboIndexForCode(c.kind, c.code), c.index) << c.kind << " " << c.code;
        }
    }
}

TEST(RecordDialogRulesTest, FieldValuesAreCheckedWithAClearMessage)
{
    struct Case {
        const char* text;
        bool ok;
    };
    // Both limits are inclusive, so 1 and 60 pass while 0 and 61 fail. Blanks around the number
    // are allowed, but a fraction is refused and not rounded.
    for (const Case c : {Case{"1", true}, Case{"60", true}, Case{" 10 ", true}, Case{"0", false}, Case{"61", false},
                         Case{"1.5", false}, Case{"", false}, Case{"abc", false}}) {
        const FieldValue v = ParseIntInRange(c.text, 1, 60);
        EXPECT_EQ(v.value.has_value(), c.ok) << c.text;
        // A message is present exactly when the value is refused, so a caller may test either one.
        EXPECT_EQ(v.message.empty(), c.ok) << c.text;
    }
    EXPECT_EQ(ParseIntInRange("151", 0, 150).message, "请输入一个介于 0 和 150 之间的整数。");
    // The C library's strtod would take nan, inf, infinity and 0x10, so the parser has to be
    // stricter than that. 1e999 overflows a double, and "+-1" must not slip through by dropping
    // the plus and reading the rest.
    for (const char* bad : {"nan", "inf", "-inf", "", "1,5", "1e999", "0x10", "infinity", "+-1"})
        EXPECT_EQ(ParseNumber(bad).message, "请输入一个数字。") << bad;
    EXPECT_EQ(ParseNumber("2.5").value, 2.5);
    EXPECT_EQ(ParseNumber(" +0.25 ").value, 0.25);
    EXPECT_EQ(ParseNumber("-3e2").value, -300.0);
    EXPECT_EQ(ParseInt("-1").value, -1.0);
    // The number is too large for 32 bits, so the result has no value instead of a wrapped one.
    EXPECT_FALSE(ParseInt("99999999999").value);
}

TEST(RecordDialogRulesTest, TriggerRowsShowTheValueAtByteThirtyAndKeepLongNamesWhole)
{
    // The name is padded to 30 bytes and the value follows: 4 bytes of name and 26 blanks here.
    EXPECT_EQ(TriggerList::RowText({"DI01", "", DI, 1}), "DI01" + std::string(26, ' ') + "1");
    const std::string chinese = "给水泵"; // six GBK bytes
    EXPECT_EQ(TriggerList::RowText({chinese, "", DI, 0}), chinese + std::string(24, ' ') + "0");
    // Padding counts GBK bytes: 6 for the name plus 24 blanks plus 1 digit make 31. Counting UTF-8
    // bytes, 9 for these three characters, would put the value in the wrong column.
    EXPECT_EQ(gbkLength(TriggerList::RowText({chinese, "", DI, 0})), 31u);
    const std::string longName = "TRIGGER_POINT_OF_THIRTY_FOUR_BYTES";
    // A name of 34 bytes already passes the column, so one blank separates it from the value and
    // nothing is cut.
    EXPECT_EQ(TriggerList::RowText({longName, "", DI, 1}), longName + " 1");
}

TEST(RecordDialogRulesTest, TheTriggerListRefusesUnknownAndDuplicateNamesAndANinthTrigger)
{
    ParvekProject project("triggers");
    auto doc = project.opened();
    TriggerList list;
    ASSERT_TRUE(list.Add(*doc, "DI01", 1));
    // The caller gives only name and value; Add looks up the description and the kind through the
    // document.
    EXPECT_EQ(list.Triggers()[0], (TriggerCondition{"DI01", "1号给水泵运行", DI, 1}));

    struct Refusal {
        const char* name;
        const char* text;
    };
    // DI01 is refused although its value differs from the stored one, so the duplicate check goes
    // by name alone.
    for (const Refusal r : {Refusal{"NOPE", "点名不存在！"}, Refusal{"TM01", "点名不存在！"},
                            Refusal{"DI01", "该点已经是触发条件了！"}}) {
        project.prompter.clear();
        EXPECT_FALSE(list.Add(*doc, r.name, 0)) << r.name;
        ASSERT_EQ(project.prompter.asked().size(), 1u);
        EXPECT_EQ(project.prompter.asked()[0].message, (Message{r.text, "错误", MessageKind::Error}));
        EXPECT_TRUE(project.prompter.asked()[0].beep);
    }
    // Together with DI01 these seven fill the list to its limit of eight. Analog points are
    // accepted as triggers too.
    for (const char* name : {"DI02", "DO01", "DM01", "AI01", "AI02", "RT01", "TC01"})
        ASSERT_TRUE(list.Add(*doc, name, 0)) << name;
    EXPECT_FALSE(list.CanAdd());
    EXPECT_FALSE(list.Add(*doc, "AO01", 1));
    EXPECT_EQ(list.Triggers().size(), 8u);
}

TEST(RecordDialogRulesTest, ModifyRefusesTheNameOfAnotherTriggerAndKeepsLongNames)
{
    ParvekProject project("modify");
    auto doc = project.opened();
    TriggerList list;
    list.Add(*doc, "DI01", 1);
    list.Add(*doc, "DI02", 1);
    // Row 1 may not take the name held by row 0. The row being changed is left out of the
    // duplicate check, or changing only its value would be impossible.
    EXPECT_FALSE(list.Modify(*doc, 1, "DI01", 1));
    EXPECT_EQ(project.prompter.texts(), (std::vector<std::string>{"该点已经是触发条件了！"}));
    EXPECT_TRUE(list.Modify(*doc, 1, "DI02", 0)); // its own name again
    const std::string longName = "TRIGGER_POINT_OF_THIRTY_FOUR_BYTES";
    ASSERT_TRUE(list.Modify(*doc, 1, longName, 1));
    // The row dialog reopens with the row's data, not with its text.
    const TriggerCondition row = list.Triggers()[1];
    ASSERT_TRUE(list.Modify(*doc, 1, row.name, row.value));
    EXPECT_EQ(list.Triggers()[1], (TriggerCondition{longName, "长名触发点", DI, 1}));
}

TEST(RecordDialogRulesTest, RemovingSelectsTheSamePlaceOrTheRowBefore)
{
    ParvekProject project("remove_trigger");
    auto doc = project.opened();
    TriggerList list;
    for (const char* name : {"DI01", "DI02", "DO01"})
        list.Add(*doc, name, 1);
    // Remove returns the row to select next. DO01 moves up into place 1, so 1 stays selected;
    // removing it as the last row then gives 0.
    EXPECT_EQ(list.Remove(1), 1);
    EXPECT_EQ(list.Triggers()[1].name, "DO01");
    EXPECT_EQ(list.Remove(1), 0);
    // The result -1 means no selection, both for an index outside the list and for a list that has
    // just become empty.
    EXPECT_EQ(list.Remove(5), -1);
    EXPECT_EQ(list.Remove(0), -1);
    EXPECT_TRUE(list.Triggers().empty());

    CMemStyle group;
    // The leftover name in slot 3 shows that StoreInto also clears the slots beyond the new count.
    group.m_strTrigName[3] = "OLD";
    list.Add(*doc, "DI09", 0);
    list.StoreInto(group);
    EXPECT_EQ(group.m_nTrigCount, 1);
    EXPECT_EQ(group.m_strTrigName[0], "DI09");
    EXPECT_EQ(group.m_nTrigValue[0], 0);
    EXPECT_EQ(group.m_strTrigName[3], "");
    // The constructor gets no document, so the group itself must carry all that is needed to
    // rebuild the same triggers.
    EXPECT_EQ(TriggerList(group).Triggers(), list.Triggers());
}

TEST(RecordDialogRulesTest, TheGroupDialogRefusesBadNumbersAndGroupsWithoutTriggers)
{
    ParvekProject project("group_ok");
    // Group 4 exists on disk, which makes its number taken in the cases below.
    testing::DefinitionsBuilder().recall({4, "", {{"DI01"}}, {}}).write(project.folder());
    auto doc = project.opened();
    struct Case {
        std::int32_t number, before;
        std::size_t triggers;
        const char* text; // empty: accepted
    };
    // The second value is the number the group had before editing, or -1 for a new group. A new
    // group may not take 4, but the group that already is 4 may keep it.
    for (const Case c : {Case{0, -1, 1, "组号必须大于0，请更换！"}, Case{-1, -1, 1, "组号必须大于0，请更换！"},
                         Case{5, -1, 0, "至少必须设置一个触发条件！"}, Case{4, -1, 1, "组号已经存在，请更换！"},
                         Case{4, 4, 1, ""}, Case{5, -1, 1, ""}}) {
        project.prompter.clear();
        EXPECT_EQ(AcceptRecallGroup(*doc, c.number, c.before, c.triggers), *c.text == 0) << c.number;
        if (*c.text) {
            ASSERT_EQ(project.prompter.asked().size(), 1u);
            EXPECT_EQ(project.prompter.asked()[0].message.text, c.text);
            EXPECT_EQ(project.prompter.asked()[0].message.caption, "错误");
        } else {
            EXPECT_TRUE(project.prompter.asked().empty());
        }
    }
}

std::vector<std::string> stationTexts(const PointBrowseModel& m)
{
    std::vector<std::string> texts;
    for (const auto& s : m.Stations())
        texts.push_back(s.text);
    return texts;
}

std::vector<std::string> pointNames(const PointBrowseModel& m)
{
    std::vector<std::string> names;
    for (const auto& p : m.Points())
        names.push_back(p.name);
    return names;
}

std::vector<int> enabledKinds(const PointBrowseModel& m)
{
    std::vector<int> kinds;
    for (int k = 0; k < 8; ++k)
        if (m.KindEnabled(k))
            kinds.push_back(k);
    return kinds;
}

TEST(PointBrowseModelTest, StationsAreListedWithTwoDigitsAndTheRememberedOneIsChosen)
{
    // Station changes take a list index, while Station() gives the number: index 0 is station 1
    // and index 2, the external data, is station 50.
    const PointDatabase db = testing::parvekStationDatabase();
    PointBrowseMemory memory;
    PointBrowseModel first(db, memory, BrowseMode::AllKinds);
    EXPECT_EQ(stationTexts(first), (std::vector<std::string>{"01", "09", "外部数据"}));
    EXPECT_EQ(first.Station(), 1);
    EXPECT_EQ(first.Kind(), AI);
    EXPECT_EQ(pointNames(first), (std::vector<std::string>{"AI01", "AI02"}));
    EXPECT_EQ(first.Name(), "AI01");

    first.OnStationChange(1);
    first.OnKindChange(DI);
    EXPECT_EQ(pointNames(first), (std::vector<std::string>{"DI09", "DI19"}));
    first.OnPointChange(1);
    EXPECT_EQ(first.Description(), "9站开入");
    // OnOK writes the choice to the shared memory. The next model gets DI and DI19 from there;
    // DI19 is the second point, so the name is really restored and not just the first entry taken.
    first.OnOK();

    PointBrowseModel again(db, memory, BrowseMode::AllKinds, 1);
    EXPECT_EQ(again.StationIndex(), 1);
    EXPECT_EQ(again.Stations()[1].text, "09");
    EXPECT_EQ(again.Kind(), DI);
    EXPECT_EQ(again.Name(), "DI19");
}

TEST(PointBrowseModelTest, ExternalDataOffersOnlyNumericAndLogicValues)
{
    const PointDatabase db = testing::parvekStationDatabase();
    PointBrowseMemory memory;
    PointBrowseModel all(db, memory, BrowseMode::AllKinds);
    all.OnStationChange(2);
    EXPECT_EQ(all.Station(), 50);
    EXPECT_EQ(enabledKinds(all), (std::vector<int>{AM, DM}));
    EXPECT_EQ(all.Kind(), AM);
    EXPECT_EQ(pointNames(all), (std::vector<std::string>{"AM50"}));
    all.OnKindChange(AI); // disabled: nothing changes
    EXPECT_EQ(all.Kind(), AM);
    // AM is enabled on this station as well, yet the kind goes back to AI.
    all.OnStationChange(0);
    EXPECT_EQ(enabledKinds(all), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(all.Kind(), AI);

    PointBrowseModel digital(db, memory, BrowseMode::DigitalKinds);
    EXPECT_EQ(enabledKinds(digital), (std::vector<int>{DI, DO, DM}));
    EXPECT_EQ(digital.Kind(), DI);
    // The mode and the station both limit the kinds: digital allows DI, DO and DM, external data
    // allows AM and DM, so only DM is left and becomes the current kind.
    digital.OnStationChange(2);
    EXPECT_EQ(enabledKinds(digital), (std::vector<int>{DM}));
    EXPECT_EQ(digital.Kind(), DM);
    EXPECT_EQ(pointNames(digital), (std::vector<std::string>{"DM50"}));
}

TEST(PointBrowseModelTest, SOEModeListsOnlyTheSOEFlaggedDIPoints)
{
    const PointDatabase db = testing::parvekStationDatabase();
    // The remembered kind AM is not offered in SOE mode, so the model must settle on DI instead.
    PointBrowseMemory memory{1, AM, "AM01"};
    PointBrowseModel soe(db, memory, BrowseMode::SoePoints, 0, "TRIGGER_POINT_OF_THIRTY_FOUR_BYTES");
    EXPECT_EQ(soe.Title(), "选择SOE触发条件");
    EXPECT_EQ(soe.KindLabel(DI), "SOE点");
    EXPECT_EQ(enabledKinds(soe), (std::vector<int>{DI}));
    EXPECT_EQ(pointNames(soe), (std::vector<std::string>{"DI01", "TRIGGER_POINT_OF_THIRTY_FOUR_BYTES"}));
    EXPECT_EQ(soe.PointIndex(), 1);
    soe.OnStationChange(1);
    // With all kinds offered, this station lists DI09 and DI19 under DI. Here only the points
    // flagged for SOE remain.
    EXPECT_EQ(pointNames(soe), (std::vector<std::string>{"DI09"}));
    EXPECT_EQ(soe.Kind(), DI);
}

} // namespace
} // namespace dcs::history
