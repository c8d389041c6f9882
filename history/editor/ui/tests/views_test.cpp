// The record tree and list through their widgets: the columns of each kind, the row texts, the
// column sort, adding, editing and deleting with the dialogs answered by a script, the group
// commands of the tree, the missing-point message, and a read-only user.
#include "history/editor/ui/point_browse_dlg.h"
#include "history/editor/ui/recall_group_dlg.h"
#include "views_fixture.h"

#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QTest>

namespace dcs::history {
namespace {

using testing::DefinitionsBuilder;
using viewtest::DialogScript;
using viewtest::press;
using viewtest::Views;
using K = HistoryPointKind;
using Strings = std::vector<std::string>;

// Fills the name field "1000", clicks IDOK and hands back what the dialog's own OK handling left.
// The click is handled before press() returns, so result() is already final. A dialog that refuses
// the name still has QDialog's initial result, 0, which is Rejected, and the caller then sees a
// cancelled dialog.
int acceptWithName(QDialog& d, const char* name)
{
    viewtest::field<QLineEdit>(d, "1000")->setText(QString::fromUtf8(name));
    press(d, "IDOK");
    return d.result();
}

// Aims 5 pixels above the bottom edge of the viewport, so it hits empty space only while the list
// is too short to reach down there. The tests that call it have a single row.
void doubleClickBelowRows(CParvekView& view)
{
    const QPoint empty(20, view.viewport()->height() - 5);
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, empty);
    QTest::mouseDClick(view.viewport(), Qt::LeftButton, {}, empty);
}

TEST(ParvekViewsTest, ColumnsAndRowsOfEachKind)
{
    // The project folder exists once Views is constructed, but the definitions must be written
    // before Open(), which loads them. That is why each test builds the Views closed, then writes,
    // then opens.
    Views v("views_columns");
    // Dead bands are given as fractions: 0.015 for AI01 is listed as 1.500000 %. The 0.05 of DI01
    // must not show at all. AM01 is given without sampling numbers, so its row shows the defaults.
    DefinitionsBuilder()
        .normal("DI01", K::DI, 0.05)
        .normal("AI01", K::AI, 0.015)
        .hour("AI02", K::AI, StatisticCode{1})
        .recall({2, "给水", {{"DI01"}}, {{"AI01", K::AI, 5, 10, 20}, {"AM01", K::AM}}})
        .write(v.project.folder());
    v.Open();

    EXPECT_EQ(v.Titles(), (Strings{"点名", "说明", "站号", "卡件号", "通道", "不灵敏区(%)"}));
    EXPECT_EQ(v.Column(0), (Strings{"DI01", "AI01"})); // the file's order
    EXPECT_EQ(v.Column(1), (Strings{"1号给水泵运行", "1号给水泵出口压力"}));
    EXPECT_EQ(v.Column(3), (Strings{"", "3"})) << "card only above 0";
    EXPECT_EQ(v.Column(4), (Strings{"1", "5"}));
    EXPECT_EQ(v.Column(5), (Strings{"", "1.500000"})) << "no dead band for a DI point";
    EXPECT_EQ(v.count.toStdString(), "当前列表项数为: 2");

    v.Select(RecordKind::RecallGroups);
    EXPECT_EQ(v.Titles(), (Strings{"组号", "说明"}));
    EXPECT_EQ(v.Column(1), (Strings{"给水"}));
    // Selecting the group node runs CTree::ShowNodeList, which stores kind and group in the
    // document before the list is refilled. The list holds the recorded items AI01 and AM01; the
    // trigger point DI01 gets no row.
    v.Select(RecordKind::RecallItems, 2);
    EXPECT_EQ(v.Titles(),
              (Strings{"点名", "说明", "站号", "卡件号", "通道", "采样间隔时间", "触发前点数", "触发后点数"}));
    // AI01 has the written interval 5 and, in column 7, 20 points after the trigger. AM01 has the
    // defaults, 10 and 50.
    EXPECT_EQ(v.Column(5), (Strings{"5", "10"}));
    EXPECT_EQ(v.Column(7), (Strings{"20", "50"}));
    EXPECT_EQ(v.Column(3), (Strings{"3", ""})) << "AM points have no card";
    EXPECT_EQ(v.doc->m_nCurType, codeOf(RecordKind::RecallItems));
    EXPECT_EQ(v.doc->m_nCurGroup, 2);
    v.Select(RecordKind::Hour);
    EXPECT_EQ(v.Titles().back(), "计算类型");
    v.Select(RecordKind::Soe);
    EXPECT_EQ(v.Titles(), (Strings{"点名", "说明", "站号", "卡件号", "通道"}));
    // Each point used here is in the station database, so filling the lists must not have asked or
    // reported anything.
    EXPECT_TRUE(v.project.prompter.asked().empty());
}

TEST(ParvekViewsTest, AMissingPointIsToldAndListed)
{
    // AI99 and DI77 are not in the station database, while AI01 is, so one list mixes a known and
    // an unknown point.
    Views v("views_missing");
    DefinitionsBuilder().normal("AI99", K::AI).normal("AI01", K::AI).soe("DI77").write(v.project.folder());
    v.Open();
    // Opening reports AI99 alone, although DI77 is missing too: a record is looked up when the
    // list of its kind is filled, and the SOE list has not been shown yet.
    EXPECT_EQ(v.project.prompter.texts(), (Strings{"该普通记录组中的数据点：'AI99' 在系统数据库中不存在，请删除！"}));
    EXPECT_EQ(v.project.prompter.asked().front().message.caption, "错误");
    EXPECT_TRUE(v.project.prompter.asked().front().beep);
    // The unknown point keeps its row, so that the user can select and delete it. Its description
    // is empty and its station reads 0.
    EXPECT_EQ(v.Column(0), (Strings{"AI99", "AI01"}));
    EXPECT_EQ(v.Column(1), (Strings{"", "1号给水泵出口压力"}));
    EXPECT_EQ(v.Column(2), (Strings{"0", "1"}));
    // Drops the AI99 message, so the next check sees just what showing the SOE list adds.
    v.project.prompter.clear();
    v.Select(RecordKind::Soe);
    EXPECT_EQ(v.project.prompter.texts(), (Strings{"该SOE记录组中的数据点：'DI77' 在系统数据库中不存在，请删除！"}));
    EXPECT_EQ(v.Column(0), (Strings{"DI77"}));
}

TEST(ParvekViewsTest, ColumnSortAscendsThenDescendsAndAnotherColumnStartsAscending)
{
    Views v("views_sort");
    DefinitionsBuilder()
        .normal("AI01", K::AI)
        .normal("AI09", K::AI)
        .normal("AM50", K::AM)
        .write(v.project.folder());
    v.Open();
    v.ClickHeader(2); // station: byte-wise, so "50" before "9"
    EXPECT_EQ(v.Column(2), (Strings{"1", "50", "9"}));
    v.ClickHeader(2);
    EXPECT_EQ(v.Column(2), (Strings{"9", "50", "1"}));
    // After a descending sort another column sorts ascending twice, then descending.
    const Strings ascending = {"1号给水泵出口压力", "9站模入", "外部数值"};
    // Byte order also decides here: the digits '1' and '9' come before the first UTF-8 byte of
    // "外".
    v.ClickHeader(1);
    EXPECT_EQ(v.Column(1), ascending);
    v.ClickHeader(1);
    EXPECT_EQ(v.Column(1), ascending);
    v.ClickHeader(1);
    EXPECT_EQ(v.Column(1), (Strings{"外部数值", "9站模入", "1号给水泵出口压力"}));
    v.ClickHeader(0);
    EXPECT_EQ(v.Column(0), (Strings{"AI01", "AI09", "AM50"}));
    EXPECT_EQ(v.Column(2), (Strings{"1", "9", "50"})) << "the row's texts move with it";
    // Sorting moves rows of the widget only. Code that goes from a row to its record therefore
    // can't use the row number as an index into the definitions.
    EXPECT_EQ(v.doc->Definitions().m_NormalList.GetAt(0)->m_strName, "AI01") << "the document keeps its order";
}

// Guards the link from a sorted row to its record: the edit must reach the record the row shows,
// not the one at the same index in the document.
TEST(ParvekViewsTest, PropertiesAfterSortingChangeTheSortedRowsRecord)
{
    Views v("views_soe_sort");
    // Written in descending order on purpose: after the sort row 1 shows DI09, which is record 0
    // in the document.
    DefinitionsBuilder().soe("DI09").soe("DI01").write(v.project.folder());
    v.Open();
    v.Select(RecordKind::Soe);
    v.ClickHeader(0);
    ASSERT_EQ(v.Column(0), (Strings{"DI01", "DI09"}));
    DialogScript dialogs([](QDialog& d) {
        // The reference cast throws if another kind of dialog opens, so a wrong dialog can't pass
        // unnoticed.
        auto& browse = dynamic_cast<CPointBrowseDlg&>(d);
        browse.StationList()->setCurrentRow(0); // station 01
        const auto items = browse.PointList()->findItems("TRIGGER_POINT_OF_THIRTY_FOUR_BYTES", Qt::MatchExactly);
        // Without the point in the list the dialog is cancelled, which makes the checks below fail
        // instead of reading the front of an empty list.
        if (items.isEmpty())
            return static_cast<int>(QDialog::Rejected);
        browse.PointList()->setCurrentItem(items.front());
        press(browse, "IDOK");
        return browse.result();
    });
    v.SelectRowAt(1);
    v.view->OnProperties();
    // Record 0 has changed and DI01 at index 1 is untouched. Using the row number 1 as index would
    // have overwritten DI01.
    EXPECT_EQ(v.doc->Definitions().m_strSOEName, (Strings{"TRIGGER_POINT_OF_THIRTY_FOUR_BYTES", "DI01"}));
    // The edited row keeps its sorted place. A list rebuilt from the document would show the new
    // name first.
    EXPECT_EQ(v.Column(0), (Strings{"DI01", "TRIGGER_POINT_OF_THIRTY_FOUR_BYTES"}));
    EXPECT_EQ(v.doc->m_nModified, 1);
}

TEST(ParvekViewsTest, AnAddedRecordShowsLastUntilTheListIsBuiltAgain)
{
    Views v("views_add");
    DefinitionsBuilder().normal("DI01", K::DI).normal("DI02", K::DI).write(v.project.folder());
    v.Open();
    DialogScript dialogs([](QDialog& d) { return acceptWithName(d, "AI01"); });
    v.view->OnAdd();
    // The new row goes to the end of the list, while the document holds the new record at index 0,
    // as the dead band check below shows.
    EXPECT_EQ(v.Column(0), (Strings{"DI01", "DI02", "AI01"}));
    EXPECT_EQ(v.view->SelectedRow(), 2);
    EXPECT_EQ(v.Column(5).back(), "1.000000") << "a new record starts with 1 %";
    EXPECT_DOUBLE_EQ(v.doc->Definitions().m_NormalList.GetAt(0)->m_dDeadBand, 0.01);
    // Going to another node and back is needed to rebuild the list: selecting the node that is
    // already current emits no change, so nothing would be refilled.
    v.Select(RecordKind::Hour);
    v.Select(RecordKind::Normal);
    EXPECT_EQ(v.Column(0), (Strings{"AI01", "DI01", "DI02"}));

    // A name already recorded and an unknown name add nothing.
    v.project.prompter.clear();
    // Takes over from the runner of `dialogs`, so from here on the nested dialogs are answered
    // with the unknown name.
    DialogScript again([](QDialog& d) { return acceptWithName(d, "NOPE"); });
    v.view->OnAdd();
    EXPECT_EQ(v.project.prompter.texts(), (Strings{"点名不存在！"}));
    EXPECT_EQ(v.view->topLevelItemCount(), 3);
}

TEST(ParvekViewsTest, ARenumberedGroupKeepsItsPlaceInTreeAndList)
{
    Views v("views_renumber");
    DefinitionsBuilder()
        .recall({1, "一", {{"DI01"}}, {}})
        .recall({2, "二", {{"DI01"}}, {}})
        .recall({5, "五", {{"DI01"}}, {}})
        .write(v.project.folder());
    v.Open();
    // Makes 2 the document's current group, which is the number OnGroupProperties passes to
    // EditGroup.
    v.Select(RecordKind::RecallItems, 2);
    DialogScript dialogs([](QDialog& d) {
        viewtest::field<QLineEdit>(d, "1018")->setText("9");
        press(d, "IDOK");
        return d.result();
    });
    ASSERT_TRUE(v.tree->OnUpdateGroupCommand());
    v.tree->OnGroupProperties();
    // Group 9 stays between 1 and 5: its node is relabelled where it stands, not sorted in again.
    // The list below follows the document, whose order is unchanged too.
    EXPECT_EQ(v.GroupNodes(), (Strings{"1 : 一", "9 : 二", "5 : 五"}));
    EXPECT_EQ(v.doc->m_nCurGroup, 9);
    v.Select(RecordKind::RecallGroups);
    EXPECT_EQ(v.Column(0), (Strings{"1", "9", "5"}));
    EXPECT_EQ(v.doc->m_nModified, 1);
}

TEST(ParvekViewsTest, ADoubleClickBesideTheGroupRowsStartsANewGroup)
{
    Views v("views_new_group");
    DefinitionsBuilder().recall({3, "三", {{"DI01"}}, {}}).write(v.project.folder());
    v.Open();
    v.Select(RecordKind::RecallGroups);
    DialogScript dialogs([](QDialog& d) {
        auto& group = dynamic_cast<CRecallGroupDlg&>(d);
        EXPECT_EQ(viewtest::field<QLineEdit>(d, "1018")->text(), "4") << "the largest number + 1";
        group.m_triggers.Add(group.Document(), "DI02", 1);
        group.m_strDesc = "新组";
        // Run a second time because the trigger and the description were set in the members after
        // the dialog was first filled. It brings the controls in line with them before OK is
        // pressed.
        group.OnInitDialog();
        press(d, "IDOK");
        return d.result();
    });
    doubleClickBelowRows(*v.view);
    // Exactly one dialog: the single click that comes before the double click must not open one of
    // its own.
    ASSERT_EQ(dialogs.opened.size(), 1u);
    EXPECT_EQ(v.GroupNodes(), (Strings{"3 : 三", "4 : 新组"}));
    EXPECT_EQ(v.doc->m_nCurGroup, 4) << "the new node is selected";
}

TEST(ParvekViewsTest, DeleteQuestionsAndTheirEffects)
{
    Views v("views_delete");
    DefinitionsBuilder()
        .normal("AI01", K::AI)
        .recall({1, "一", {{"DI01"}}, {}})
        .recall({2, "二", {{"DI01"}}, {}})
        .soe("DI01")
        .write(v.project.folder());
    v.Open();
    auto& p = v.project.prompter;

    v.SelectRowAt(0);
    // No answer has been scripted yet, so the question counts as cancelled and the row must stay.
    v.view->OnDelete(); // Cancel
    EXPECT_EQ(v.view->topLevelItemCount(), 1);
    p.script({Answer::Ok});
    v.view->OnDelete();
    EXPECT_EQ(v.view->topLevelItemCount(), 0);
    EXPECT_EQ(v.doc->Definitions().m_NormalList.GetCount(), 0u);

    v.Select(RecordKind::Soe);
    v.SelectRowAt(0);
    p.script({Answer::Ok});
    v.view->OnDelete();
    EXPECT_TRUE(v.doc->Definitions().m_strSOEName.empty());

    v.Select(RecordKind::RecallGroups);
    v.SelectRowAt(0);
    p.script({Answer::Ok});
    v.view->OnDelete();
    // Deleting a group from the list must also take its node out of the tree, otherwise the tree
    // would offer a group the document no longer has.
    EXPECT_EQ(v.GroupNodes(), (Strings{"2 : 二"}));
    EXPECT_EQ(v.doc->Definitions().m_MemList.GetCount(), 1u);

    v.Select(RecordKind::RecallItems, 2);
    p.script({Answer::Ok});
    // The same deletion started from the tree, which works on the selected group node and asks
    // with its own wording.
    v.tree->OnDeleteGroup();
    EXPECT_TRUE(v.GroupNodes().empty());
    EXPECT_EQ(v.doc->Definitions().m_MemList.GetCount(), 0u);

    // Five questions for four deletions, since the cancelled one for AI01 is recorded as well.
    EXPECT_EQ(p.texts(), (Strings{"将删除当前数据点\"AI01\"！确信删除吗？", "将删除当前数据点\"AI01\"！确信删除吗？",
                                  "将删除当前SOE触发数据点\"DI01\"！确信删除吗？", "将删除第 1 号追忆记录组！确信删除吗？",
                                  "将删除#2号追忆记录组！确信删除吗？"}));
    for (const auto& asked : p.asked()) {
        EXPECT_EQ(asked.message.caption, "注意");
        EXPECT_EQ(asked.buttons, Buttons::OkCancel);
        EXPECT_EQ(asked.message.kind, MessageKind::Warning);
    }
    EXPECT_TRUE(p.asked().back().beep);
}

TEST(ParvekViewsTest, AReadOnlyUserOnlyLooks)
{
    Views v("views_read_only", 1);
    DefinitionsBuilder().normal("AI01", K::AI).recall({1, "一", {{"DI01"}}, {}}).write(v.project.folder());
    v.Open();
    // The answer is irrelevant here. The script is there to record whether a dialog opens at all.
    DialogScript dialogs([](QDialog&) { return static_cast<int>(QDialog::Rejected); });
    v.SelectRowAt(0);
    EXPECT_FALSE(v.view->OnUpdateAdd());
    EXPECT_FALSE(v.view->OnUpdateDelete());
    EXPECT_FALSE(v.view->OnUpdateProperties());
    EXPECT_FALSE(v.view->OnUpdatePrint());
    const QRect row = v.view->visualItemRect(v.view->topLevelItem(0));
    // Tries both ways in by mouse, on a row and below the rows; neither may open a dialog without
    // editing rights.
    QTest::mouseDClick(v.view->viewport(), Qt::LeftButton, {}, row.center());
    doubleClickBelowRows(*v.view);
    EXPECT_TRUE(dialogs.opened.empty());
    // With a group node selected, the missing right is the only thing left that can disable the
    // two commands.
    v.Select(RecordKind::RecallItems, 1);
    EXPECT_FALSE(v.tree->OnUpdateGroupCommand());
    EXPECT_FALSE(v.tree->OnUpdateAddGroup());
}

TEST(ParvekViewsTest, GroupCommandsOfTheTreeAreOpenToEveryEditingRight)
{
    // Rights above 2 edit everywhere else, so they also delete and edit groups from the tree.
    Views v("views_rights_3", 3);
    DefinitionsBuilder().recall({1, "一", {{"DI01"}}, {}}).write(v.project.folder());
    v.Open();
    v.Select(RecordKind::RecallItems, 1);
    EXPECT_TRUE(v.tree->OnUpdateGroupCommand());
    EXPECT_TRUE(v.tree->OnUpdateAddGroup());
    // The rights are unchanged, so it is the selected node alone that now disables the commands.
    v.Select(RecordKind::Normal);
    EXPECT_FALSE(v.tree->OnUpdateGroupCommand());
    EXPECT_FALSE(v.tree->OnUpdateAddGroup());
}

} // namespace
} // namespace dcs::history
