// Tabulo's main window and start through their real widgets: the start-up refusals in their order,
// the menu, the save flag on the Save command, the closing question, show and delete report, the
// overview's properties, the help topics broadcast to the help viewer and the about box.
#include "platform/file/file.h"
#include "platform/ipc/window_socket.h"
#include "platform/registry/registry.h"
#include "platform/ui/launcher_check.h"
#include "reports/ui/main_frame.h"
#include "reports/ui/manage_dlgs.h"
#include "reports/ui/report_prop_dlg.h"
#include "reports/ui/tabulo_app.h"
#include "reports/ui/tabulo_texts.h"
#include "reports/ui/tabulo_view.h"
#include "tabulo_fixture.h"

#include <QLabel>
#include <QMenuBar>
#include <QToolBar>

namespace dcs::reports {
namespace {

using namespace std::chrono_literals;
using namespace tabulotest;

// The window and its document in the test project.
struct FrameRun : TabuloWindows {
    RecordingBuilder builder;
    // Declared after the builder, and with the context in the base class, so the frame is
    // destroyed before the objects it was built on.
    std::unique_ptr<CMainFrame> frame;

    FrameRun()
    {
        // The base constructor has already put the modal script and the help recorder into ctx. A
        // failed OnCreate throws because gtest's ASSERT macros can't be used in a constructor.
        frame = std::make_unique<CMainFrame>(ctx, builder);
        if (!frame->OnCreate())
            throw std::runtime_error("the frame cannot take its class");
        frame->resize(640, 400);
    }
    // Reads the action itself rather than m_bNeedSave, so the tests also cover the step from the
    // document's flag to the menu.
    bool saveEnabled() const { return frame->Action(tabulo_cmd::kFileSave)->isEnabled(); }
    // Chooses a report in the select-report dialog.
    void chooseReport(const char* name)
    {
        // Only queues the step, so call it before the Dispatch that opens the dialog. The step
        // keeps the bare pointer until then, which is fine for string literals. The cast is
        // unchecked: steps must be queued in the order the dialogs open.
        script.then([name](QDialog& d) {
            auto& tree = *static_cast<CSelectReportDlg&>(d).Tree();
            const auto found = tree.findItems(QString::fromUtf8(name), Qt::MatchExactly | Qt::MatchRecursive);
            // A failed ASSERT leaves just this lambda. The dialog then ends with the Rejected that
            // ModalScript set beforehand, as if it had been cancelled.
            ASSERT_FALSE(found.isEmpty());
            tree.setCurrentItem(found.front());
            click(d, 1);
        });
    }
};

TEST(TabuloStart, RefusalsInTheirOrder)
{
    {
        // The fixture logs on "engineer", who has the right, so the launcher is the one thing
        // lacking here. A single text in the log shows that start-up stops at this check.
        TabuloProject project;
        ScriptLog log;
        CTabuloApp app(log);
        EXPECT_FALSE(app.InitInstance()) << "no launcher";
        EXPECT_EQ(app.end(), CTabuloApp::End::Refused);
        EXPECT_EQ(log.texts(), std::vector<std::string>{ui::kLauncherMessage});
    }
    {
        TabuloProject project;
        project.holdLauncher();
        // Takes away the user name that the fixture's constructor set. With the launcher held,
        // start-up gets as far as the user check and gives two messages: first that no user was
        // found, then the refusal.
        const auto key = registry::Key::open(registry::Hive::CurrentUser, "Software\\Local KR7700 DCS");
        ASSERT_TRUE(key && key->remove("UserName"));
        ScriptLog log;
        CTabuloApp app(log);
        EXPECT_FALSE(app.InitInstance());
        EXPECT_EQ(log.texts(), (std::vector<std::string>{kTabuloUserNotFound, kTabuloUserRefused}));
    }
    // "nobody" is in the user table with rights word 0, "stranger" is not in it at all. Both have
    // a user name, so both get the refusal alone, without the user-not-found text.
    for (const char* user : {"nobody", "stranger"}) {
        TabuloProject project;
        project.holdLauncher();
        TabuloProject::setUserName(user);
        ScriptLog log;
        CTabuloApp app(log);
        EXPECT_FALSE(app.InitInstance()) << user;
        EXPECT_EQ(log.texts(), std::vector<std::string>{kTabuloUserRefused}) << user;
        for (const auto& m : log.shown)
            EXPECT_EQ(m.text.find("secret"), std::string::npos) << "passwords are never shown";
    }
}

TEST(TabuloStart, WithoutTheHelpViewerItSaysSoAndRunsOn)
{
    TabuloProject project;
    project.holdLauncher();
    {
        // The list file must be in place before InitInstance, which loads it; the count of 1 below
        // is this day report.
        CTypedObList<CForm> list;
        auto day = std::make_shared<CDayForm>();
        day->m_strFormName = "日报";
        list.AddTail(day);
        writeFileAtomic(project.home() / "Project" / "Tabulo" / "Tabulo.rf", storeReportList(list));
    }
    ScriptLog log;
    RecordingBuilder builder;
    CTabuloApp app(log, &builder);
    ASSERT_TRUE(app.InitInstance());
    EXPECT_EQ(log.texts(), std::vector<std::string>{kNoHelpViewer});
    CMainFrame* frame = app.MainFrame();
    EXPECT_EQ(frame->windowTitle(), "报表管理系统");
    EXPECT_TRUE(frame->isVisible());
    EXPECT_EQ(app.Document().m_FormList.GetCount(), 1u);
    // 1 is the rights word the fixture wrote for "engineer".
    EXPECT_EQ(app.m_nUserRight, 1);
    EXPECT_FALSE(frame->Action(tabulo_cmd::kFileSave)->isEnabled()) << "Save is disabled after start";
    EXPECT_TRUE(ipc::windowExists(kTabuloWindowClass));
}

TEST(TabuloFrame, MenuToolbarAndNoNewOrOpenKeys)
{
    FrameRun run;
    QStringList menus;
    for (QAction* a : run.frame->menuBar()->actions())
        menus << a->text();
    EXPECT_EQ(menus, (QStringList{"文件(&F)", "报表管理(&M)", "查看(&V)", "软件切换(&S)", "帮助(&H)"}));
    const QList<QAction*> switches = run.frame->menuBar()->actions()[3]->menu()->actions();
    // Separators count among the ten entries. The ASSERT stops the test before the fixed indexes
    // below could run past the end of the list.
    ASSERT_EQ(switches.size(), 10);
    EXPECT_EQ(switches[0]->text(), "KR7700启动(&S)");
    EXPECT_TRUE(switches[1]->isSeparator());
    EXPECT_EQ(switches[9]->text(), "系统诊断(&C)");
    EXPECT_EQ(run.frame->Action(tabulo_cmd::kOverview)->statusTip(), "报表总览");
    EXPECT_EQ(run.frame->Action(tabulo_cmd::kSwitchDovo)->statusTip(), "切换到DOVO图组态软件");
    QStringList tools;
    for (QAction* a : run.frame->ToolBar()->actions())
        tools << (a->isSeparator() ? QString("|") : a->objectName());
    EXPECT_EQ(tools, (QStringList{"toolbar57603", "|", "toolbar32773", "toolbar32774", "toolbar32772", "toolbar32776",
                                  "|", "toolbar57664"}));
    // Searches the frame's whole object tree, so an action that is in no menu or toolbar is
    // checked too.
    for (QAction* a : run.frame->findChildren<QAction*>())
        for (const QKeySequence& key : a->shortcuts())
            EXPECT_TRUE(key != QKeySequence::New && key != QKeySequence::Open) << a->text().toStdString();
    // For this size the picture takes half of each side and is centred: 800 / 2 = 400 wide with
    // (800 - 400) / 2 = 200 to the left, 400 / 2 = 200 high with 100 above.
    EXPECT_EQ(CTabuloView::PictureRect(QSize(800, 400)), QRect(200, 100, 400, 200));
}

TEST(TabuloFrame, SaveIsEnabledExactlyWhileTheListHasChanges)
{
    FrameRun run;
    EXPECT_FALSE(run.saveEnabled());
    // Add a shift report and cancel its property dialog: the report stays with its defaults.
    run.script.then([](QDialog& d) {
        auto& add = static_cast<CAddReportDlg&>(d);
        add.KindList()->setCurrentIndex(0);
        add.NameEdit()->setText(QString::fromUtf8("值报一"));
        click(d, 1);
    });
    // Accepting the add dialog opens the property dialog within the same Dispatch, so this step
    // has to be queued before the command runs.
    run.script.then([](QDialog& d) {
        EXPECT_EQ(d.objectName(), "131");
        click(d, 2);
    });
    run.frame->Dispatch(tabulo_cmd::kAddReport);
    ASSERT_EQ(run.doc.m_FormList.GetCount(), 1u);
    EXPECT_EQ(run.doc.m_FormList.GetAt(0)->m_strFormName, "值报一");
    EXPECT_EQ(run.doc.m_FormList.GetAt(0)->m_nKind, 0);
    EXPECT_TRUE(run.saveEnabled());

    run.frame->Dispatch(tabulo_cmd::kFileSave);
    EXPECT_FALSE(run.saveEnabled());
    EXPECT_EQ(readReportList(readFile(run.project.listFile()), "Tabulo.rf").GetCount(), 1u);

    // An edit from the overview.
    run.script.then([](QDialog& d) {
        auto& overview = static_cast<COverviewDlg&>(d);
        overview.Tree()->expandAll();
        const auto item = overview.Tree()->findItems(QString::fromUtf8("值报一"), Qt::MatchExactly | Qt::MatchRecursive);
        overview.Tree()->setCurrentItem(item.front());
        // Opens the property dialog while this step is still running. ModalScript takes a step off
        // the queue before calling it, so the nested dialog gets the next step, the one that
        // renames the report. When click returns, the edit is done.
        click(d, 1002);
        EXPECT_EQ(overview.Tree()->topLevelItemCount(), 1) << "filled again";
        EXPECT_EQ(overview.m_strSelected, "值报一");
        click(d, 1);
    });
    run.script.then([](QDialog& d) {
        control<QLineEdit>(d, 1041)->setText(QString::fromUtf8("值报二"));
        // Entry 0 is the fixture's template file "值报.XLT"; the form keeps its name without the
        // extension, as checked below.
        control<QComboBox>(d, 1028)->setCurrentIndex(0);
        click(d, 1);
    });
    run.frame->Dispatch(tabulo_cmd::kOverview);
    EXPECT_EQ(run.doc.m_FormList.GetAt(0)->m_strFormName, "值报二");
    EXPECT_EQ(run.doc.m_FormList.GetAt(0)->m_strTemplate, "值报");
    EXPECT_TRUE(run.saveEnabled());

    // Save As writes elsewhere and leaves the flag.
    const auto other = run.project.home() / "copy.rf";
    // Stands in for the question about the file name. The lambda refers to the local path, which
    // outlives the Dispatch.
    run.frame->m_chooseSaveAsPath = [&] { return std::optional(other); };
    run.frame->Dispatch(tabulo_cmd::kFileSaveAs);
    EXPECT_EQ(readReportList(readFile(other), "copy.rf").GetAt(0)->m_strFormName, "值报二");
    EXPECT_TRUE(run.saveEnabled());
    run.frame->Dispatch(tabulo_cmd::kFileSave);
    EXPECT_FALSE(run.saveEnabled());

    run.chooseReport("值报二");
    run.frame->Dispatch(tabulo_cmd::kDeleteReport);
    EXPECT_TRUE(run.doc.m_FormList.IsEmpty()) << "no question";
    EXPECT_TRUE(run.saveEnabled());
    // Covers the whole test: neither the saves, the edit nor the delete asked anything.
    EXPECT_TRUE(run.log.asked.empty());
}

TEST(TabuloFrame, ClosingAsksAfterADeleteAndCancelKeepsTheChanges)
{
    FrameRun run;
    // Puts the form straight into the document, past the commands. Saving it then gives a file
    // with one report to compare with at the end.
    run.add<CDayForm>("日报");
    ASSERT_TRUE(run.doc.SaveReportList(run.project.home(), run.log));
    const Bytes saved = readFile(run.project.listFile());
    // The frame has to be visible first, or the isVisible check after the cancelled close would
    // prove nothing.
    run.frame->show();
    run.chooseReport("日报");
    run.frame->Dispatch(tabulo_cmd::kDeleteReport);
    ASSERT_TRUE(run.doc.m_FormList.IsEmpty());

    run.log.answers = {Answer::Cancel};
    EXPECT_FALSE(run.frame->close());
    // The changes flag decides, not the number of reports. ASSERT, because the next line reads the
    // first entry.
    ASSERT_EQ(run.log.asked.size(), 1u) << "asked although the list is empty";
    EXPECT_EQ(run.log.asked[0], (Message{kSaveQuestion, kTabuloTitle, MessageKind::Question}));
    EXPECT_TRUE(run.frame->isVisible());
    EXPECT_EQ(run.doc.m_bNeedSave, 1);

    // The cancelled close used up its answer and left the flag set, so the second close asks
    // again. With an empty queue ScriptLog would answer Cancel and the window would stay open.
    run.log.answers = {Answer::No};
    EXPECT_TRUE(run.frame->close());
    EXPECT_EQ(readFile(run.project.listFile()), saved) << "No leaves the file as it was";
}

TEST(TabuloFrame, ShowReportBuildsOnceAndCancelBuildsNothing)
{
    FrameRun run;
    run.add<CDayForm>("日报");
    run.add<CSoeForm>("SOE");
    // Button 2 cancels the select-report dialog, so no report reaches the builder.
    run.script.then([](QDialog& d) { click(d, 2); });
    run.frame->Dispatch(tabulo_cmd::kShowReport);
    EXPECT_TRUE(run.builder.built.empty());
    run.chooseReport("SOE");
    run.frame->Dispatch(tabulo_cmd::kShowReport);
    EXPECT_EQ(run.builder.built, std::vector<std::string>{"SOE"});
    // add doesn't touch the flag, so 0 here shows that neither the cancelled nor the completed
    // command set it.
    EXPECT_EQ(run.doc.m_bNeedSave, 0) << "building changes nothing";
}

TEST(TabuloFrame, HelpTopicsReachTheHelpViewerAndTheAboutBoxShowsTheVersion)
{
    FrameRun run;
    // Replaces the fixture's topic recorder with the real broadcast. The window class below must
    // exist before the first topic is sent, or there would be nobody to receive it.
    run.ctx.help = BroadcastHelpTopic;
    ipc::WindowClass viewer("TabuloHelpStandIn");
    const auto nextTopic = [&]() -> std::optional<std::int64_t> {
        std::optional<std::int64_t> topic;
        ipctest::waitFor(
            [&] {
                // Takes one message per poll and drops those that are not help topics. If none
                // comes within the limit the result is empty, and the comparison with the expected
                // number fails.
                if (auto m = viewer.receive(); m && m->name == kGetHTMLHelp && m->wParam == 0)
                    topic = m->lParam;
                return topic.has_value();
            },
            10000ms);
        return topic;
    };
    run.frame->show();
    run.frame->activateWindow();
    // Qt delivers shortcuts to the active window only, so F1 must wait for the activation.
    ASSERT_TRUE(QTest::qWaitForWindowActive(run.frame.get()));
    QTest::keyClick(run.frame.get(), Qt::Key_F1);
    EXPECT_EQ(nextTopic(), 20) << "F1";
    run.frame->Dispatch(tabulo_cmd::kHelpTopics);
    EXPECT_EQ(nextTopic(), 20);

    run.script.then([](QDialog& d) {
        // Asks for help from inside the open dialog, then cancels it. The topic waits at the
        // viewer until nextTopic reads it after the Dispatch.
        click(d, 1001);
        click(d, 2);
    });
    run.frame->Dispatch(tabulo_cmd::kAddReport);
    EXPECT_EQ(nextTopic(), 29) << "the add-report dialog";

    QString version;
    run.script.then([&](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), "关于 Tabulo");
        // The label belongs to the dialog, so its text is copied out while the dialog is still
        // open.
        version = d.findChild<QLabel*>("versionLabel")->text();
        d.accept();
    });
    run.frame->Dispatch(tabulo_cmd::kAppAbout);
    EXPECT_EQ(version, "Tabulo 1.0 版");
}

} // namespace
} // namespace dcs::reports
