// Dovo's online windows through their widgets on the sample plant's station 1: the find window (a
// search chosen in its box, a tag typed and Enter, Esc leaving it open, a hit's double click showing
// its page), the module statistics window, the forcing dialogs' fields, the fault groups defined
// from the view's command and edited from the frame's, another station's fault refused with its
// number. The three tool windows (find, statistics, page list) closed by the window manager and
// opened again by their command with the keyboard. The fault dialog's "确定" untouched keeps its
// values to all their digits and does not read a value its mode does not use.
#include "diagram/blocks/analog/choice_hi.h"
#include "diagram/blocks/analog/control_pid.h"
#include "diagram/blocks/io/io_ai.h"
#include "diagram/compiler/diagram_builder.h"
#include "diagram/ui/block_stat_dlg.h"
#include "diagram/ui/core/dovo_globals.h"
#include "diagram/ui/dovo_view.h"
#include "diagram/ui/failure_edit_dlg.h"
#include "diagram/ui/failure_group_dialogs.h"
#include "diagram/ui/find_block_dlg.h"
#include "diagram/ui/forcing_dialogs.h"
#include "diagram/ui/hext_list_box.h"
#include "diagram/ui/online_commands.h"
#include "diagram/ui/page_dialogs.h"
#include "online_fixture.h"
#include "platform/ui/testing/keyboard.h"

#include <QTest>

#include <cmath>
#include <limits>

using namespace dcs;
using namespace dcs::diagram;
using namespace dcs::dovotest;

namespace {

QString qs(const char* utf8) { return QString::fromUtf8(utf8); }

std::vector<std::string> Texts(const QTreeWidgetItem& item)
{
    std::vector<std::string> texts;
    for (int i = 0; i < item.childCount(); ++i)
        texts.push_back(item.child(i)->text(0).toStdString());
    return texts;
}

struct OnlineWindows : OnlineFixture {
    void SetUp() override
    {
        OnlineFixture::SetUp();
        ASSERT_TRUE(writeSamplePlant());
        ASSERT_TRUE(start(1));
        for (const auto& o : doc().Objects())
            if (!pid)
                pid = dynamic_cast<CControlPid*>(o.get());
        ASSERT_TRUE(pid);
    }
    CDovoView& view() { return *frame().View(); }
    QAction* action(int id)
    {
        frame().UpdateCommandUI();
        return frame().Action(id);
    }

    CControlPid* pid = nullptr;
};

TEST_F(OnlineWindows, FindWindowSearchesAndShowsTheHitsPage)
{
    // A second AI terminal on the PID's measurement tag, on page 2; the PID's own PV tag.
    DiagramBuilder b(doc());
    auto& second = b.Place<CIoAi>(2, 100, -300);
    second.m_point = {1, "LAB10CP001"};
    pid->m_pvPoint = 5;
    pid->m_pvTag = "PIDPV";

    QAction* find = action(57636);
    ASSERT_TRUE(find->isEnabled());
    find->trigger();
    CFindBlockDlg* dlg = view().Online().FindDialog();
    ASSERT_TRUE(dlg && dlg->isVisible());
    EXPECT_TRUE(action(57636)->isChecked());
    ASSERT_EQ(dlg->Combo()->count(), 14);
    EXPECT_EQ(dlg->Tree()->topLevelItemCount(), 0);

    // A search chosen in the box, then "查    找": one group for the tag with both terminals.
    dlg->Combo()->setCurrentIndex(0);
    QTest::mouseClick(child<QPushButton>(dlg, "button1227"), Qt::LeftButton);
    ASSERT_EQ(dlg->Tree()->topLevelItemCount(), 1);
    QTreeWidgetItem* group = dlg->Tree()->topLevelItem(0);
    EXPECT_EQ(group->text(0), "LAB10CP001");
    const std::string secondHit = "Page: 2  Block: " + std::to_string(second.m_blockNumber);
    EXPECT_EQ(Texts(*group), (std::vector<std::string>{"Page: 1  Block: 1", secondHit}));

    // The double click on the group does nothing; on the second hit the view shows page 2 with the
    // terminal selected.
    emit dlg->Tree()->itemDoubleClicked(group, 0);
    QApplication::processEvents();
    EXPECT_EQ(view().m_currentPage, 1);
    emit dlg->Tree()->itemDoubleClicked(group->child(1), 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return view().m_currentPage == 2; }, 5000)) << view().m_currentPage;
    ASSERT_EQ(view().m_selection.size(), 1u);
    EXPECT_EQ(view().m_selection[0], static_cast<CQvObj*>(&second));
    EXPECT_EQ(doc().m_currentPage, 2);
    EXPECT_EQ(view().m_currentPageTitle, "站间数据");

    // A tag typed and Enter: only the PID's tag 1 carries it, so nothing is found; its item's
    // double click goes nowhere. Esc leaves the window open.
    dlg->Combo()->setEditText("PIDPV");
    QTest::keyClick(dlg->Combo()->lineEdit(), Qt::Key_Return);
    ASSERT_EQ(dlg->Tree()->topLevelItemCount(), 1);
    EXPECT_EQ(dlg->Tree()->topLevelItem(0)->text(0), qs("没有检索到目标块"));
    emit dlg->Tree()->itemDoubleClicked(dlg->Tree()->topLevelItem(0), 0);
    QApplication::processEvents();
    EXPECT_EQ(view().m_currentPage, 2);
    QTest::keyClick(dlg->Combo()->lineEdit(), Qt::Key_Escape);
    EXPECT_TRUE(dlg->isVisible());

    // The command again closes it.
    action(57636)->trigger();
    EXPECT_FALSE(dlg->isVisible());
    EXPECT_FALSE(action(57636)->isChecked());
}

TEST_F(OnlineWindows, StatisticsWindowCountsAndShowsTheBlocksPage)
{
    action(32939)->trigger();
    CBlockStatDlg* dlg = view().Online().StatisticsDialog();
    ASSERT_TRUE(dlg && dlg->isVisible());
    ASSERT_EQ(dlg->Tree()->topLevelItemCount(), 1);
    QTreeWidgetItem* top = dlg->Tree()->topLevelItem(0);
    EXPECT_EQ(top->text(0), qs("1号站，共有16个模块"));
    EXPECT_EQ(Texts(*top), (std::vector<std::string>{"输入输出功能块，共有7个", "逻辑功能块，共有3个",
                                                     "控制功能块，共有4个", "线性功能块，共有2个"}));
    QTreeWidgetItem* constants = top->child(3)->child(0);
    ASSERT_EQ(constants->text(0), qs("常系数功能模块,共有1个"));
    ASSERT_EQ(Texts(*constants), std::vector<std::string>{"Page:2  Block:2"});

    // A kind's item does nothing; a block's shows its page.
    emit dlg->Tree()->itemDoubleClicked(constants, 0);
    QApplication::processEvents();
    EXPECT_EQ(view().m_currentPage, 1);
    emit dlg->Tree()->itemDoubleClicked(constants->child(0), 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return view().m_currentPage == 2; }, 5000)) << view().m_currentPage;
    ASSERT_EQ(view().m_selection.size(), 1u);
    EXPECT_EQ(view().m_selection[0]->m_blockNumber, 2);

    // Opened again after a change, it counts the diagram as it is then.
    action(32939)->trigger();
    EXPECT_FALSE(dlg->isVisible());
    DiagramBuilder(doc()).Place<CIoAi>(2, 100, -300);
    action(32939)->trigger();
    EXPECT_EQ(dlg->Tree()->topLevelItem(0)->text(0), qs("1号站，共有17个模块"));
}

// Each tool window opened by its command as the user gives it, with the keyboard in its field;
// Esc and Enter leave it open; the window manager's close (close button, Alt+F4) hides it and
// clears the command's check mark at once; the command shows it again with the keyboard. A tag
// typed right after Ctrl+F lands in the find window's field and Enter searches for it.
TEST_F(OnlineWindows, ToolWindowsCloseByTheWindowManagerAndOpenWithTheKeyboard)
{
    struct Row {
        const char* name;
        int command;
        bool byShortcut; // Ctrl+F; the others from the menu
        bool checkMark;
        std::function<QWidget*()> window;
        std::function<QWidget*()> field;
    } rows[] = {
        {"find", 57636, true, true, [this] { return view().Online().FindDialog(); },
         [this] { return view().Online().FindDialog()->Combo(); }},
        {"statistics", 32939, false, false, [this] { return view().Online().StatisticsDialog(); },
         [this] { return view().Online().StatisticsDialog()->Tree(); }},
        {"page list", 32867, false, true, [this] { return view().PageList(); },
         [this] { return view().PageList()->List(); }},
    };
    frame().show();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const auto open = [&] {
            frame().activateWindow();
            ASSERT_TRUE(ui::testing::waitForKeyboard(frame()));
            if (row.byShortcut)
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_F, Qt::ControlModifier);
            else
                action(row.command)->trigger();
            QWidget* w = row.window();
            ASSERT_TRUE(w && w->isVisible());
            EXPECT_EQ(frame().Action(row.command)->isChecked(), row.checkMark);
            ASSERT_TRUE(ui::testing::waitForKeyboard(*w));
            EXPECT_EQ(QApplication::focusWidget(), row.field());
        };
        open();
        if (HasFatalFailure())
            return;
        QWidget* w = row.window();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_TRUE(w->isVisible()) << "Esc and Enter leave it open";

        w->close();
        EXPECT_FALSE(w->isVisible());
        EXPECT_FALSE(frame().Action(row.command)->isChecked());

        open();
        if (HasFatalFailure())
            return;
        if (auto* find = qobject_cast<CFindBlockDlg*>(w)) {
            ASSERT_TRUE(ui::testing::typeAtKeyboard("LAB10CP001\r"));
            EXPECT_EQ(find->Combo()->currentText(), "LAB10CP001");
            ASSERT_EQ(find->Tree()->topLevelItemCount(), 1);
            EXPECT_EQ(find->Tree()->topLevelItem(0)->text(0), "LAB10CP001");
        }
        action(row.command)->trigger();
        EXPECT_FALSE(w->isVisible()) << "the command again hides it";
    }
}

TEST(FaultDialog, OkUntouchedKeepsTheValuesAndPassesOverWhatItsModeDoesNotUse)
{
    ScriptedLog log;
    CDovoDoc doc;
    doc.m_station = 1;
    doc.m_pageTitles[0] = "1:      one";
    PointDatabase points;
    FaultSimulation sim;
    DiagramBuilder builder(doc);
    const CQvRect& block = builder.Place<CChoiceHi>(1, 100, -100);
    DefineFailureGroup(sim, {"A组", "", 1});
    FailureEditDialog add(doc, points, sim, log);
    ASSERT_TRUE(add.OpenAdd(block.rectCount));
    add.forcedValue = 2.718281828459045;
    CFailureObj* fault = add.AddFault();
    ASSERT_NE(fault, nullptr);
    // A ramp value that is no number, as a damaged file gives it; the forced mode does not use it.
    fault->m_rampInitial = std::numeric_limits<double>::quiet_NaN();

    FailureEditDialog edit(doc, points, sim, log);
    ASSERT_TRUE(edit.OpenEdit(*fault));
    CFailureEditDlg dlg(edit, points, log);
    EXPECT_EQ(child<QLineEdit>(&dlg, "edit1452")->text(), "2.71828182845905");
    ASSERT_TRUE(dlg.ReadControls()) << (log.shown.empty() ? "" : log.shown.back().text);
    EXPECT_EQ(edit.forcedValue, 2.718281828459045);
    EXPECT_TRUE(std::isnan(edit.rampInitial));
    EXPECT_TRUE(log.shown.empty());
    // A value typed is taken as typed.
    child<QLineEdit>(&dlg, "edit1452")->setText("2.5");
    ASSERT_TRUE(dlg.ReadControls());
    EXPECT_EQ(edit.forcedValue, 2.5);
}

TEST(ForcingDialogs, FieldsAndTheirChecks)
{
    ScriptedLog log;
    // A device drive's named outputs; the number of the entry chosen.
    CChooseOutputDlg choose(93, 9);
    ASSERT_EQ(choose.List()->count(), 9);
    EXPECT_EQ(choose.List()->currentText(), "1:Out1");
    choose.List()->setCurrentIndex(4);
    choose.accept();
    EXPECT_EQ(choose.m_output, 5);

    // A forced value that is no number is refused and the dialog stays open.
    CForceAnalogDlg analog(log);
    analog.show();
    EXPECT_EQ(analog.ValueEdit()->text(), "0");
    analog.ValueEdit()->setText("12,5");
    analog.accept();
    EXPECT_TRUE(analog.isVisible());
    ASSERT_EQ(log.shown.size(), 1u);
    EXPECT_EQ(log.shown[0].text, "请输入一个数字。");
    analog.ValueEdit()->setText(" -12.5 ");
    analog.accept();
    EXPECT_EQ(analog.result(), QDialog::Accepted);
    EXPECT_EQ(analog.m_value, -12.5);

    // Opened, the keyboard is in the value with the offered 0 selected: what is typed replaces it
    // ("-5" made "0-5", refused), and after a refusal what is typed replaces the refused text.
    CForceAnalogDlg typed(log);
    typed.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&typed));
    ASSERT_EQ(QApplication::focusWidget(), typed.ValueEdit());
    QTest::keyClicks(typed.ValueEdit(), "-5x");
    QTest::keyClick(typed.ValueEdit(), Qt::Key_Return);
    EXPECT_TRUE(typed.isVisible());
    ASSERT_EQ(log.shown.size(), 2u);
    QTest::keyClicks(typed.ValueEdit(), "-5");
    QTest::keyClick(typed.ValueEdit(), Qt::Key_Return);
    EXPECT_EQ(typed.result(), QDialog::Accepted);
    EXPECT_EQ(typed.m_value, -5.0);
    EXPECT_EQ(log.shown.size(), 2u);

    // Release: nothing chosen when it opens; OK without a choice cancels.
    CReleaseOutputDlg release({2, 4});
    EXPECT_EQ(release.List()->currentIndex(), -1);
    release.accept();
    EXPECT_EQ(release.result(), QDialog::Rejected);
    release.List()->setCurrentIndex(1);
    release.accept();
    EXPECT_EQ(release.result(), QDialog::Accepted);
    EXPECT_EQ(release.m_output, 4);
}

TEST_F(OnlineWindows, FaultGroupsFromTheViewAndTheFrame)
{
    FaultSimulation& faults = view().Online().Faults();
    view().Select(pid, false);
    ASSERT_TRUE(view().CommandEnabled(32969));

    // No group yet: defining one is offered; a number beyond 10000 is refused, 7 taken; then the
    // fault dialog's "确定" adds the fault on the PID's output 1 to that group.
    log.answers.push_back(Answer::Yes);
    ModalScript script;
    script
        .then([this](QWidget* w) {
            auto* dlg = qobject_cast<CAddFailureGroupDlg*>(w);
            ASSERT_TRUE(dlg);
            child<QLineEdit>(dlg, "edit1442")->setText(qs("给水泵跳闸"));
            child<QLineEdit>(dlg, "edit1444")->setText("20000");
            dlg->accept();
            EXPECT_TRUE(dlg->isVisible());
            EXPECT_EQ(log.shown.back().text, "请输入一个介于 0 和 10000 之间的整数。");
            child<QLineEdit>(dlg, "edit1444")->setText("7");
            dlg->accept();
        })
        .then([](QWidget* w) {
            ASSERT_TRUE(qobject_cast<CFailureEditDlg*>(w));
            child<QPushButton>(w, "button1457")->click();
        });
    view().OnCommand(32969);
    ASSERT_TRUE(script.done());
    ASSERT_EQ(faults.m_failureGroups.GetCount(), 1u);
    EXPECT_EQ(faults.m_failureGroups.GetAt(0)->m_id, 7);
    ASSERT_EQ(faults.m_failures.GetCount(), 1u);
    const CFailureObj& added = *faults.m_failures.GetAt(0);
    EXPECT_EQ(added.m_groupId, 7);
    EXPECT_EQ(added.m_targetSequence, pid->rectCount);
    EXPECT_EQ(added.m_targetStation, 1);
    EXPECT_EQ(added.m_outputPin, 1);
    EXPECT_EQ(added.m_mode, 'd');

    // A fault of station 2 in the same group, defined while station 2 was open.
    auto other = std::make_shared<CFailureObj>(added);
    other->m_targetStation = 2;
    faults.m_failures.AddTail(other);

    // "设置故障组...": the group shown; "编辑" lists its two faults; editing station 2's is refused
    // with its number and changes nothing.
    log.shown.clear();
    ModalScript groups;
    groups
        .then([](QWidget* w) {
            auto* dlg = qobject_cast<CFailureGroupSetDlg*>(w);
            ASSERT_TRUE(dlg);
            ASSERT_EQ(dlg->List()->count(), 1);
            EXPECT_EQ(child<QLineEdit>(dlg, "edit1442")->text(), qs("给水泵跳闸"));
            EXPECT_EQ(child<QLineEdit>(dlg, "edit1445")->text(), "7");
            QMetaObject::invokeMethod(child<QPushButton>(dlg, "button1441"), "click", Qt::QueuedConnection);
        })
        .then([this](QWidget* w) {
            auto* dlg = qobject_cast<CEditFailureGroupDlg*>(w);
            ASSERT_TRUE(dlg);
            ASSERT_EQ(dlg->List()->count(), 2);
            EXPECT_TRUE(dlg->List()->item(1)->text().startsWith(qs("站号:2,页号:1(1:      给水调节),模块号:")));
            dlg->List()->setCurrentRow(1);
            child<QPushButton>(dlg, "button5")->click();
            ASSERT_EQ(log.shown.size(), 1u);
            EXPECT_EQ(log.shown[0].text, "该故障模块属于2站,不属于当前站的故障模块不能在当前站编辑!");
            dlg->reject();
            QMetaObject::invokeMethod(dlg->parentWidget(), "reject", Qt::QueuedConnection);
        });
    action(32971)->trigger();
    EXPECT_TRUE(groups.done());
    EXPECT_EQ(faults.m_failures.GetCount(), 2u);
    EXPECT_EQ(faults.m_failures.GetAt(1)->m_targetStation, 2);
}

} // namespace
