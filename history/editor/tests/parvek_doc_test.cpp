// The history configuration document: opening under the lock, saving, closing, the insertion
// orders and the checks of the editing commands.
#include "history/editor/parvek_doc.h"
#include "history/editor/testing/parvek_fixture.h"

#include "platform/file/file.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>

namespace dcs::history {
namespace {

using testing::ParvekProject;

// Runs the document through its whole life on a temporary project: taking the lock, reading the
// station database and the definitions, editing, saving and closing. Each test sets the files, the
// lock or the scripted answers first, then opens a document and checks three traces: the prompts
// recorded, the lock file's value and the modified flag. Tests that need the opening itself to
// fail or to ask use document() and call OnNewDocument themselves; the others start from opened().
std::shared_ptr<CNomalStyle> normal(const std::string& name, std::int32_t kind)
{
    auto r = std::make_shared<CNomalStyle>();
    r->m_strName = name;
    r->m_nType = kind;
    r->m_dDeadBand = 0.01;
    return r;
}

// Only the number is set, because the order of the groups and the check for used numbers depend on
// nothing else.
std::shared_ptr<CMemStyle> group(std::int32_t number)
{
    auto g = std::make_shared<CMemStyle>();
    g->m_nGroup = number;
    return g;
}

TEST(ParvekDocTest, NormalRecordsGoInKindOrderAndKeepTheOrderOfAdditionWithinAKind)
{
    ParvekProject project("order");
    auto doc = project.opened();
    // Adding kinds 4, 0, 4 tests both rules: AI01 must move ahead of DI01, and DI02 must land
    // behind the DI01 already there.
    ASSERT_TRUE(doc->AddNormal(normal("DI01", 4)));
    ASSERT_TRUE(doc->AddNormal(normal("AI01", 0)));
    ASSERT_TRUE(doc->AddNormal(normal("DI02", 4)));
    std::vector<std::string> names;
    for (const auto& r : doc->Definitions().m_NormalList)
        names.push_back(r->m_strName);
    EXPECT_EQ(names, (std::vector<std::string>{"AI01", "DI01", "DI02"}));
    EXPECT_EQ(doc->Definitions().m_nNormalCount, 3);
    // The member is a flag, not a tally: three additions still leave 1.
    EXPECT_EQ(doc->m_nModified, 1);
}

TEST(ParvekDocTest, GroupsGoInNumberOrderAndTheNextGroupTakesTheLargestPlusOne)
{
    ParvekProject project("groups");
    auto doc = project.opened();
    // An empty list gives 0, so the first group of a new project gets number 1.
    EXPECT_EQ(doc->GetMaxGroupNumber(), 0);
    for (const std::int32_t n : {5, 1, 2})
        ASSERT_TRUE(doc->AddMemGroup(group(n)));
    std::vector<std::int32_t> numbers;
    for (const auto& g : doc->Definitions().m_MemList)
        numbers.push_back(g->m_nGroup);
    EXPECT_EQ(numbers, (std::vector<std::int32_t>{1, 2, 5}));
    // The gap at 3 and 4 is not filled; the next number follows the largest, 5.
    EXPECT_EQ(doc->GetMaxGroupNumber() + 1, 6);

    struct Case {
        std::int32_t number, own;
        bool used;
    };
    // The second number is the one the edited group already has, or -1 for a new group. Keeping
    // one's own number 2 is allowed, while changing from 2 to 5 meets another group's number.
    for (const Case c : {Case{3, -1, false}, Case{4, -1, false}, Case{2, -1, true}, Case{2, 2, false},
                         Case{5, 2, true}}) {
        // Clears the record, so that each case counts only its own prompts.
        project.prompter.clear();
        EXPECT_EQ(doc->IsGroupNumberUsed(c.number, c.own), c.used) << c.number << " own " << c.own;
        if (c.used) {
            ASSERT_EQ(project.prompter.asked().size(), 1u);
            const Prompt& p = project.prompter.asked()[0];
            EXPECT_EQ(p.message, (Message{"组号已经存在，请更换！", "错误", MessageKind::Warning}));
            EXPECT_TRUE(p.beep);
        } else {
            EXPECT_TRUE(project.prompter.asked().empty());
        }
    }
}

TEST(ParvekDocTest, RemovingKeepsTheCountsEqualToTheListsAndAlwaysMarksTheChange)
{
    ParvekProject project("remove");
    auto doc = project.opened();
    auto record = normal("AI01", 0);
    doc->AddNormal(record);
    // Resets the mark left by the addition, so that the next check can only see the mark set by
    // the removal.
    doc->m_nModified = 0;
    CNomalStyle stranger;
    // Records are matched by address, so an object that is not in the list removes nothing. The
    // document is marked as changed all the same.
    doc->RemoveNormal(&stranger);
    EXPECT_EQ(doc->Definitions().m_nNormalCount, 1);
    EXPECT_EQ(doc->m_nModified, 1);
    doc->RemoveNormal(record.get());
    EXPECT_EQ(doc->Definitions().m_nNormalCount, 0);
    EXPECT_TRUE(doc->Definitions().m_NormalList.IsEmpty());
}

TEST(ParvekDocTest, ALockOfZeroOrNoLockIsTakenWithoutAQuestion)
{
    // A missing lock file and one holding 0 both mean free, and both must hold 1 after opening.
    for (const bool present : {false, true}) {
        ParvekProject project("lock_free");
        if (present)
            project.writeLock(0);
        auto doc = project.document();
        ASSERT_TRUE(doc->OnNewDocument());
        EXPECT_TRUE(project.prompter.asked().empty());
        EXPECT_EQ(project.lockValue(), 1);
        EXPECT_FALSE(doc->m_bReadOnly);
        // The project has no definitions file, so the document starts with the default address.
        EXPECT_EQ(doc->Definitions().m_strHisStationIP, CParvekDoc::kDefaultAddress);
    }
}

TEST(ParvekDocTest, AHeldLockAsksAndNoEndsTheProgram)
{
    ParvekProject project("lock_no");
    project.writeLock(1);
    project.prompter.script({Answer::No});
    auto doc = project.document();
    EXPECT_FALSE(doc->OnNewDocument());
    ASSERT_EQ(project.prompter.asked().size(), 1u);
    const Prompt& p = project.prompter.asked()[0];
    EXPECT_EQ(p.message, (Message{"系统数据库已被其它计算机使用,\n是否以只读方式打开?", "", MessageKind::Information}));
    EXPECT_EQ(p.buttons, Buttons::YesNo);
    EXPECT_TRUE(p.beep);
    // The lock belongs to whoever set it, so declining must leave it at 1 and not give it back.
    EXPECT_EQ(project.lockValue(), 1);
}

TEST(ParvekDocTest, ReadOnlyOpeningRefusesEveryEditAndLeavesTheLockAlone)
{
    ParvekProject project("lock_yes");
    project.writeLock(1);
    project.prompter.script({Answer::Yes});
    auto doc = project.document();
    ASSERT_TRUE(doc->OnNewDocument());
    EXPECT_TRUE(doc->m_bReadOnly);
    EXPECT_EQ(project.app.m_nUserRight, 1);
    // From here each way of editing and saving is tried once; each must refuse, and the modified
    // flag must stay 0.
    EXPECT_FALSE(doc->OnUpdateFileSave());
    EXPECT_FALSE(doc->AddNormal(normal("AI01", 0)));
    EXPECT_FALSE(doc->AddHour(std::make_shared<CHourStyle>()));
    EXPECT_FALSE(doc->AddDay(std::make_shared<CDayStyle>()));
    EXPECT_FALSE(doc->AddMemGroup(group(1)));
    EXPECT_FALSE(doc->AddSOEName("DI01"));
    EXPECT_FALSE(doc->SaveHistoryDefinition());
    EXPECT_EQ(doc->m_nModified, 0);
    EXPECT_FALSE(std::filesystem::exists(doc->DefinitionsPath()));
    project.prompter.clear();
    // Set by hand because the refused edits left it at 0. With unsaved changes a normal close
    // would ask; a read-only one closes without a question.
    doc->m_nModified = 1;
    EXPECT_TRUE(doc->CanCloseFrame());
    EXPECT_TRUE(project.prompter.asked().empty());
    // A read-only document never took the lock, so closing must not release it.
    EXPECT_EQ(project.lockValue(), 1);
}

TEST(ParvekDocTest, AMissingStationDatabaseEndsTheStartAndGivesTheLockBack)
{
    // The second argument leaves out the station database; the project folder itself still exists.
    ParvekProject project("no_database", false);
    auto doc = project.document();
    EXPECT_FALSE(doc->OnNewDocument());
    ASSERT_EQ(project.prompter.texts(), (std::vector<std::string>{"系统数据库中没有过程站数据！请先录入系统数据库。"}));
    EXPECT_EQ(project.prompter.asked()[0].message.kind, MessageKind::Error);
    // The value is 0 and not nullopt: the project began without a lock file, so the failed start
    // wrote one and then released it.
    EXPECT_EQ(project.lockValue(), 0);
}

// One that cannot be read is told in Chinese, naming the file (the reader's English account goes
// to standard error), and ends the start as well.
TEST(ParvekDocTest, AStationDatabaseThatCannotBeReadIsToldNamingItAndEndsTheStart)
{
    // Each row turns the bytes of the good database into damaged ones, so the half-length case
    // follows the real file's size.
    const struct {
        const char* what;
        std::function<Bytes(const Bytes&)> bytes;
    } rows[] = {
        {"empty", [](const Bytes&) { return Bytes{}; }},
        {"cut short",
         [](const Bytes& whole) {
             return Bytes(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(whole.size() / 2));
         }},
        {"not a database", [](const Bytes&) { return Bytes{'n', 'o', ' ', 'd', 'b'}; }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        ParvekProject project("unreadable_database");
        auto doc = project.document();
        const std::filesystem::path rdb = doc->StationDatabasePath();
        // Written before OnNewDocument, which is where the document reads the station database.
        writeFileAtomic(rdb, row.bytes(readFile(rdb)));
        EXPECT_FALSE(doc->OnNewDocument());
        // All three kinds of damage give the same message; only the path in it comes from the
        // project.
        ASSERT_EQ(project.prompter.texts(),
                  (std::vector<std::string>{"系统数据库文件不能读取：点数据库文件" + rdb.string() + "不完整或已损坏，不能读取。"}));
        EXPECT_EQ(project.prompter.asked()[0].message.kind, MessageKind::Error);
        EXPECT_EQ(project.lockValue(), 0);
    }
}

TEST(ParvekDocTest, ADamagedDefinitionsFileEndsTheStartWithoutWritingAndGivesTheLockBack)
{
    ParvekProject project("damaged");
    const auto file = historyDefinitionsPath(project.folder());
    const Bytes damaged = {0xFF, 0xFF, 0xFF, 0xFF, 0x03, '1', '.', '2', 0x05, 0x00};
    // The fixture creates only the Project folder, so the folder of the definitions file has to be
    // made first.
    std::filesystem::create_directories(file.parent_path());
    writeFileAtomic(file, damaged);
    auto doc = project.document();
    EXPECT_FALSE(doc->OnNewDocument());
    ASSERT_EQ(project.prompter.asked().size(), 1u);
    // Only the path is looked for, which leaves the rest of the wording free to change.
    EXPECT_NE(project.prompter.asked()[0].message.text.find(file.string()), std::string::npos);
    EXPECT_EQ(project.prompter.asked()[0].message.kind, MessageKind::Error);
    // The damaged file must stay byte for byte as it was; a start that saved defaults over it
    // would destroy what could still be recovered.
    EXPECT_EQ(readFile(file), damaged);
    EXPECT_EQ(project.lockValue(), 0);
}

TEST(ParvekDocTest, DefinitionsAreReadFromTheFileAndSavedBack)
{
    ParvekProject project("round");
    testing::DefinitionsBuilder()
        .address("10.1.1.7")
        .normal("AI01", HistoryPointKind::AI)
        .hour("DO01", HistoryPointKind::DO, StatisticCode::ChangesTo0)
        .soe("DI01")
        .write(project.folder());
    auto doc = project.opened();
    EXPECT_EQ(doc->Definitions().m_strHisStationIP, "10.1.1.7");
    ASSERT_EQ(doc->Definitions().m_NormalList.GetCount(), 1u);
    EXPECT_EQ(doc->Definitions().m_strSOEName, (std::vector<std::string>{"DI01"}));
    const Bytes before = readFile(doc->DefinitionsPath());
    // Marks a change without making one. The flag can then be seen to fall back to 0, and the
    // saved file must equal the one that was read.
    doc->SetDirty(1);
    ASSERT_TRUE(doc->SaveHistoryDefinition());
    EXPECT_EQ(doc->m_nModified, 0);
    EXPECT_EQ(readFile(doc->DefinitionsPath()), before);
}

TEST(ParvekDocTest, SavingWithoutAnAddressWritesTheDefaultAndWarns)
{
    ParvekProject project("empty_address");
    auto doc = project.opened();
    // Cleared after opening, because opening a project without definitions fills in the default
    // address.
    doc->Definitions().m_strHisStationIP.clear();
    doc->SetDirty(1);
    ASSERT_TRUE(doc->SaveHistoryDefinition());
    ASSERT_EQ(project.prompter.asked().size(), 1u);
    const Prompt& p = project.prompter.asked()[0];
    EXPECT_EQ(p.message, (Message{"没有设置历史站在管理网段中的地址！\n将使用缺省地址\"192.168.1.100\"", "注意",
                                  MessageKind::Error}));
    EXPECT_TRUE(p.beep);
    // Reads the file back through the reader, so the check covers what was written and not only
    // what the document holds.
    const auto load = ReadHistoryDefinitions(doc->DefinitionsPath());
    ASSERT_TRUE(load.ok());
    EXPECT_EQ(load.definitions.m_strHisStationIP, "192.168.1.100");
    EXPECT_EQ(doc->HisStationAddressFields(), (StationAddressFields{192, 168, 1, 100}));
}

TEST(ParvekDocTest, AFailedSaveKeepsTheChangesMarked)
{
    ParvekProject project("save_fails");
    auto doc = project.opened();
    // A plain file where the History folder belongs: nothing can be written below it.
    std::ofstream(project.folder() / "Project" / "History") << "x";
    doc->AddNormal(normal("AI01", 0));
    // The save must report its failure through the return value as well as the prompt, since
    // closing depends on the result.
    EXPECT_FALSE(doc->SaveHistoryDefinition());
    EXPECT_EQ(project.prompter.texts(), (std::vector<std::string>{"错误: 不能打开文件！"}));
    // The flag stays at 1, so a later close still asks about the unsaved record.
    EXPECT_EQ(doc->m_nModified, 1);
}

TEST(ParvekDocTest, ClosingAsksFirstAndReleasesTheLockOnlyWhenTheWindowReallyCloses)
{
    struct Case {
        const char* name;
        Answer answer;
        bool breakSave;
        bool closes;
        std::int32_t lock;
        bool written;
    };
    // Cancel keeps the window, the lock and the change. No closes without writing, and Yes writes
    // and then closes. When the save after Yes fails, the window stays open and the lock stays at
    // 1, so the user does not lose the edit.
    for (const Case c : {Case{"cancel", Answer::Cancel, false, false, 1, false},
                         Case{"no", Answer::No, false, true, 0, false},
                         Case{"yes", Answer::Yes, false, true, 0, true},
                         Case{"yes_save_fails", Answer::Yes, true, false, 1, false}}) {
        ParvekProject project(std::string("close_") + c.name);
        auto doc = project.opened();
        doc->AddNormal(normal("AI01", 0));
        if (c.breakSave)
            std::ofstream(project.folder() / "Project" / "History") << "x";
        project.prompter.script({c.answer});
        EXPECT_EQ(doc->CanCloseFrame(), c.closes) << c.name;
        // At least one and not exactly one, because a failed save adds its own message after the
        // question.
        ASSERT_GE(project.prompter.asked().size(), 1u);
        const Prompt& p = project.prompter.asked()[0];
        EXPECT_EQ(p.message, (Message{"是否保存对历史数据库的修改？", "KR7700历史数据库", MessageKind::Question}));
        EXPECT_EQ(p.buttons, Buttons::YesNoCancel);
        EXPECT_EQ(project.lockValue(), c.lock) << c.name;
        // In the failing case History is itself a plain file, so no definitions file can exist
        // below it.
        EXPECT_EQ(std::filesystem::is_regular_file(doc->DefinitionsPath()), c.written) << c.name;
        // Only a successful save clears the flag; answering No closes the window with the flag
        // still at 1.
        EXPECT_EQ(doc->m_nModified, c.written ? 0 : 1) << c.name;
    }
}

TEST(ParvekDocTest, ClosingUnchangedDefinitionsAsksNothing)
{
    ParvekProject project("close_clean");
    auto doc = project.opened();
    EXPECT_TRUE(doc->CanCloseFrame());
    EXPECT_TRUE(project.prompter.asked().empty());
    // Closing without a question must still release the lock.
    EXPECT_EQ(project.lockValue(), 0);
}

TEST(ParvekDocTest, DuplicatesAreToldWithTheEndOfTheirKind)
{
    ParvekProject project("duplicates");
    // Group 3 has DI01 as its trigger and AI02 as its only recorded item, so the two lists can be
    // told apart.
    testing::RecallGroupRow g{3, "组", {{"DI01"}}, {{"AI02"}}};
    testing::DefinitionsBuilder()
        .normal("AI01", HistoryPointKind::AI)
        .hour("AI01", HistoryPointKind::AI, StatisticCode::Average)
        .day("AI01", HistoryPointKind::AI, StatisticCode::Maximum)
        .recall(g)
        .soe("DI01")
        .write(project.folder());
    auto doc = project.opened();
    // Kind 6 is checked against the current group, so the group has to be chosen before the cases
    // run.
    doc->m_nCurGroup = 3;
    struct Case {
        int kind;
        const char* name;
        const char* text; // empty: not recorded
    };
    // The last three cases must find nothing. Kind 4 does not report AI01 although three other
    // kinds hold it; AI02 is recorded only in the recall group, not as a normal record; and AI01
    // is not an item of group 3.
    for (const Case c : {Case{1, "AI01", "数据点: \"AI01\"已经加入历史数据库的普通记录了！"},
                         Case{2, "AI01", "数据点: \"AI01\"已经加入历史数据库的小时记录了！"},
                         Case{3, "AI01", "数据点: \"AI01\"已经加入历史数据库的日记录了！"},
                         Case{5, "DI01", "数据点: \"DI01\"已经加入SOE触发条件了！"},
                         Case{6, "AI02", "数据点: \"AI02\"已经加入当前组的追忆记录了！"},
                         Case{4, "AI01", ""}, Case{1, "AI02", ""}, Case{6, "AI01", ""}}) {
        project.prompter.clear();
        // An empty expected text stands for "not recorded", so its first character gives the
        // expected result.
        EXPECT_EQ(doc->IsPointRecorded(c.kind, c.name), *c.text != 0) << c.kind << " " << c.name;
        if (*c.text) {
            ASSERT_EQ(project.prompter.asked().size(), 1u);
            EXPECT_EQ(project.prompter.asked()[0].message, (Message{c.text, "注意", MessageKind::Error}));
            EXPECT_TRUE(project.prompter.asked()[0].beep);
        } else {
            EXPECT_TRUE(project.prompter.asked().empty());
        }
    }
}

TEST(ParvekDocTest, LookupSearchesTheKindsInOrderAndGivesNoCardForAMAndDM)
{
    ParvekProject project("lookup");
    auto doc = project.opened();
    struct Case {
        const char* name;
        std::int32_t kind, station, card, channel;
        const char* desc;
    };
    // AI01 gets card 3 and channel 5 from the fixture. DUP01 exists as RT and DO and must give the
    // RT point, kind 1. TM01 is in the database, but its kind is not searched, so it gives the
    // same empty result as the unknown NOPE.
    for (const Case c : {Case{"AI01", 0, 1, 3, 5, "1号给水泵出口压力"}, Case{"DUP01", 1, 1, 0, 1, "热电阻同名"},
                         Case{"DI09", 4, 9, 0, 1, "9站开入SOE"}, Case{"AM01", 6, 1, 0, 0, "负荷指令"},
                         Case{"DM50", 7, 50, 0, 0, "外部逻辑"}, Case{"TM01", -1, 0, 0, 0, ""},
                         Case{"NOPE", -1, 0, 0, 0, ""}}) {
        const StationPointLookup p = doc->LookupPoint(c.name);
        EXPECT_EQ(p.kind, c.kind) << c.name;
        EXPECT_EQ(p.station, c.station) << c.name;
        EXPECT_EQ(p.card, c.card) << c.name;
        EXPECT_EQ(p.channel, c.channel) << c.name;
        EXPECT_EQ(p.desc, c.desc) << c.name;
    }
}

TEST(ParvekDocTest, TheAddressIsSplitIntoFourNumbersAndFormattedBack)
{
    struct Case {
        const char* text;
        StationAddressFields fields;
        const char* back;
    };
    // The first two texts come back unchanged. In the others a missing part becomes 0, a fifth
    // part is dropped, 999 is held to 255 and a part without digits gives 0.
    for (const Case c : {Case{"10.0.0.100", {10, 0, 0, 100}, "10.0.0.100"},
                         Case{"192.168.1.7", {192, 168, 1, 7}, "192.168.1.7"},
                         Case{"1.2.3", {1, 2, 3, 0}, "1.2.3.0"}, Case{"", {0, 0, 0, 0}, "0.0.0.0"},
                         Case{"1.2.3.4.5", {1, 2, 3, 4}, "1.2.3.4"}, Case{"999.x.7.8", {255, 0, 7, 8}, "255.0.7.8"}}) {
        EXPECT_EQ(SplitStationAddress(c.text), c.fields) << c.text;
        EXPECT_EQ(FormatStationAddress(SplitStationAddress(c.text)), c.back) << c.text;
    }
    ParvekProject project("address");
    auto doc = project.opened();
    // Setting the address stores the formatted text and marks the document as changed.
    doc->SetHisStationAddress({10, 0, 0, 100});
    EXPECT_EQ(doc->Definitions().m_strHisStationIP, "10.0.0.100");
    EXPECT_EQ(doc->m_nModified, 1);
}

TEST(ParvekDocTest, TheThousandAndFirstSOENameIsRefused)
{
    ParvekProject project("soe_bound");
    auto doc = project.opened();
    // Runs from DI0 to DI999. Most of these names are not in the station database, so AddSOEName
    // accepts a name without looking it up.
    for (int i = 0; i < 1000; ++i)
        ASSERT_TRUE(doc->AddSOEName("DI" + std::to_string(i)));
    EXPECT_TRUE(project.prompter.asked().empty());
    // DI01 is not among the names added, since the loop made DI1. The refusal therefore comes from
    // the limit of 1000 and not from a duplicate.
    EXPECT_FALSE(doc->AddSOEName("DI01"));
    EXPECT_EQ(doc->Definitions().m_strSOEName.size(), 1000u);
    ASSERT_EQ(project.prompter.asked().size(), 1u);
    EXPECT_EQ(project.prompter.asked()[0].message.caption, "错误");
    doc->RemoveSOEName("DI5");
    EXPECT_EQ(doc->Definitions().m_strSOEName.size(), 999u);
    // Removal closes the gap and keeps the order, so DI6 moves from index 6 to index 5.
    EXPECT_EQ(doc->Definitions().m_strSOEName[5], "DI6");
}

} // namespace
} // namespace dcs::history
