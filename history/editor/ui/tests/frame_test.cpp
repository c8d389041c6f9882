// Parvek's start-up and main window in this process: the launcher and user checks with their
// messages, the frame's title, menus, keys, bars and panes, the enabling for a read-only user,
// the pane that takes the edit commands, the about box, and closing with unsaved changes.
#include "history/editor/parvek_commands.h"
#include "history/editor/ui/parvek_app.h"
#include "platform/bytes/bytes.h"
#include "platform/file/file.h"
#include "platform/ui/programs.h"
#include "platform/ui/testing/keyboard.h"
#include "start_fixture.h"
#include "views_fixture.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QSplitter>
#include <QToolBar>

namespace dcs::history {
namespace {

using starttest::ParvekStart;
using starttest::RecordingLog;
using Strings = std::vector<std::string>;

// The members are built from top to bottom, so the log and the prompter exist before the
// application that is handed them, and they outlive it when a test ends. Building the application
// does not yet start it: the tests call InitInstance themselves, once they have arranged the
// launcher, the user and the files.
struct FrameTest : ::testing::Test {
    ParvekStart start;
    RecordingLog log;
    testing::ScriptedPrompter prompter;
    CParvekApp app{log, prompter};

    // Dereferences MainFrame() unchecked, so it may be called only after InitInstance has returned
    // true; the tests stop with ASSERT_TRUE otherwise.
    CMainFrame& frame() { return *app.MainFrame(); }
    // Reads the state the action has at this moment, so a test that changes the pane or the
    // selection calls UpdateCommandUI before it asks here.
    bool enabled(int id) { return frame().Action(id)->isEnabled(); }
};

TEST_F(FrameTest, WithoutTheLauncherItEnds)
{
    EXPECT_FALSE(app.InitInstance());
    EXPECT_EQ(app.end(), CParvekApp::End::Refused);
    EXPECT_EQ(log.texts(), (Strings{"请先运行Ignivo.exe程序，再运行本程序！"}));
    EXPECT_EQ(log.shown.front().kind, MessageKind::Error);
    // Parvek.rd is the lock file. Its absence shows that the refusal came before the start wrote
    // anything there.
    EXPECT_FALSE(std::filesystem::exists(start.home() / "Project" / "Parvek.rd"));
}

TEST_F(FrameTest, AUserWithoutTheRightEnds)
{
    start.holdLauncher();
    for (const char* user : {"nobody", "ghost"}) {
        log.shown.clear();
        ParvekStart::setUserName(user);
        // A new application for each name, sharing the fixture's log. The log is emptied first, so
        // the comparison sees this user's message alone.
        CParvekApp refused(log, prompter);
        EXPECT_FALSE(refused.InitInstance()) << user;
        EXPECT_EQ(log.texts(), (Strings{"用户名无效，不能使用历史数据库软件！"})) << user;
    }
    EXPECT_FALSE(std::filesystem::exists(start.home() / "Project" / "Parvek.rd"));
}

TEST_F(FrameTest, TheMainWindowAsTheUserSeesIt)
{
    start.holdLauncher();
    ASSERT_TRUE(app.InitInstance());
    EXPECT_EQ(app.App().m_nUserRight, 2);
    EXPECT_EQ(app.App().m_strWorkDir, start.home());
    EXPECT_EQ(frame().windowTitle().toStdString(), "KR7700历史数据库");
    EXPECT_TRUE(frame().windowState() & Qt::WindowMaximized);

    Strings menus;
    for (QAction* top : frame().menuBar()->actions()) {
        menus.push_back(top->text().toStdString());
        for (QAction* a : top->menu()->actions())
            menus.push_back(a->text().toStdString());
    }
    // The expected list is built from ParvekMenu() in the order the frame is walked, each popup's
    // text followed by its items. A new entry in that table therefore needs no change here, but an
    // entry missing or moved in the frame fails.
    Strings expected;
    for (const auto& popup : ParvekMenu()) {
        expected.emplace_back(popup.text);
        for (const auto& item : popup.items)
            expected.emplace_back(item.text);
    }
    EXPECT_EQ(menus, expected);

    // The keys of the frame, and no key for new or open.
    Strings keys;
    // Looks only at actions attached to the frame itself. Each carries its command number in
    // data(), which is paired with its key; sorting makes the order of attachment irrelevant.
    for (QAction* a : frame().actions())
        if (!a->shortcut().isEmpty())
            keys.push_back(a->shortcut().toString().toStdString() + "=" + std::to_string(a->data().toInt()));
    std::ranges::sort(keys);
    EXPECT_EQ(keys, (Strings{"Alt+R=32777", "Ctrl+A=32773", "Ctrl+F=32782", "Ctrl+P=57607", "Ctrl+S=57603",
                             "Del=32774", "F3=32783"}));

    auto* splitter = frame().findChild<QSplitter*>("splitter");
    ASSERT_NE(splitter, nullptr);
    EXPECT_EQ(splitter->count(), 2);
    EXPECT_EQ(splitter->widget(0), frame().Tree());
    EXPECT_EQ(splitter->widget(1), frame().View());
    auto* toolBar = frame().findChild<QToolBar*>("128");
    ASSERT_NE(toolBar, nullptr);
    ASSERT_EQ(toolBar->actions().size(), 2);
    EXPECT_EQ(toolBar->actions()[0]->data().toInt(), cmd::kFileSave);
    EXPECT_EQ(toolBar->actions()[1]->data().toInt(), cmd::kFilePrint);
    EXPECT_EQ(frame().CountPane()->text().toStdString(), "当前列表项数为: 0");
    EXPECT_EQ(frame().CountPane()->width(), 150);
    for (const char* pane : {"indicatorCAP", "indicatorNUM", "indicatorSCRL"})
        EXPECT_NE(frame().findChild<QLabel*>(pane), nullptr) << pane;

    // The tree takes the edit commands until the list is used.
    ASSERT_TRUE(frame().TreeActive());
    frame().UpdateCommandUI();
    EXPECT_FALSE(enabled(cmd::kAdd)) << "a new group only under \"追忆记录\"";
    frame().Tree()->SelectKindNode(RecordKind::RecallGroups, 0);
    frame().UpdateCommandUI();
    EXPECT_TRUE(enabled(cmd::kAdd));
    EXPECT_FALSE(enabled(cmd::kDelete));
    // The tree's selection stays as it was and only the receiving pane changes. That alone turns
    // Delete on, while Properties still waits for a selected row.
    frame().SetTreeActive(false);
    frame().UpdateCommandUI();
    EXPECT_TRUE(enabled(cmd::kAdd));
    EXPECT_TRUE(enabled(cmd::kDelete));
    EXPECT_FALSE(enabled(cmd::kProperties)) << "no row selected";
    EXPECT_TRUE(enabled(cmd::kFileSave));
    EXPECT_TRUE(enabled(cmd::kFilePrint));
    EXPECT_FALSE(enabled(cmd::kSearchNext));
}

TEST_F(FrameTest, AReadOnlyUserCanNeitherSaveNorPrintNorEdit)
{
    start.holdLauncher();
    ParvekStart::setUserName("viewer");
    // Written before InitInstance so that the list has a row to select. With a row selected, a
    // disabled Properties can only come from the user's right, not from an empty selection.
    testing::DefinitionsBuilder().normal("AI01", HistoryPointKind::AI).write(start.home());
    ASSERT_TRUE(app.InitInstance());
    EXPECT_EQ(app.App().m_nUserRight, 1);
    frame().View()->topLevelItem(0)->setSelected(true);
    for (const bool tree : {true, false}) {
        frame().SetTreeActive(tree);
        frame().UpdateCommandUI();
        for (const int id : {cmd::kFileSave, cmd::kFilePrint, cmd::kFilePrintPreview, cmd::kAdd, cmd::kDelete,
                             cmd::kProperties})
            EXPECT_FALSE(enabled(id)) << id << (tree ? " tree" : " list");
        EXPECT_TRUE(enabled(cmd::kFilePrintSetup));
    }
    // Dispatch goes past the disabled actions, so this shows that the commands themselves refuse.
    // Should a dialog open after all, the script rejects it at once instead of leaving the test
    // waiting, and its entry in `opened` fails the check.
    viewtest::DialogScript dialogs([](QDialog&) { return static_cast<int>(QDialog::Rejected); });
    frame().Dispatch(cmd::kAdd);
    frame().Dispatch(cmd::kFilePrint);
    EXPECT_TRUE(dialogs.opened.empty());
}

TEST_F(FrameTest, AboutBoxAndHelp)
{
    start.holdLauncher();
    ASSERT_TRUE(app.InitInstance());
    std::string title, text;
    // The texts are copied while the box is open, and the script then presses OK so that Dispatch
    // can return.
    viewtest::DialogScript dialogs([&](QDialog& d) {
        title = d.windowTitle().toStdString();
        text = d.findChild<QLabel*>("aboutText")->text().toStdString();
        viewtest::press(d, "IDOK");
        return d.result();
    });
    frame().Dispatch(cmd::kAppAbout);
    EXPECT_EQ(title, "关于 Parvek");
    EXPECT_EQ(text, "KR7700历史数据库组态 1.0 版");

    // Help: the start topic of "\帮助\Parvek.chm", a folder of pages beside the programs.
    const dcs::ui::ScopedProgramsFolder beside(start.home());
    // The page does not exist yet, so the first call reports the path it looked for. Once the page
    // is written below, the same command reports nothing.
    frame().Dispatch(cmd::kHelpTopics);
    ASSERT_EQ(log.shown.size(), 1u);
    EXPECT_TRUE(log.shown[0].text.ends_with("帮助/Parvek.chm/欢迎使用历史数据库组态软件.htm")) << log.shown[0].text;
    const auto page = start.home() / "帮助" / "Parvek.chm" / "欢迎使用历史数据库组态软件.htm";
    std::filesystem::create_directories(page.parent_path());
    std::ofstream(page) << "<html><body>Parvek</body></html>";
    log.shown.clear();
    frame().Dispatch(cmd::kHelpTopics);
    EXPECT_TRUE(log.shown.empty());
}

TEST_F(FrameTest, TheHistoryStationAddressTypedIsTakenAndSaved)
{
    // "历史站地址" offers the address with the keyboard in its first field, the number selected. Its
    // four number fields took no dot: over 127.0.0.1, "192.168.1.20" gave 192.0.0.1 and "10.1.2.255"
    // gave 101.0.0.1, and 保存 wrote that into Parvek.def.
    start.holdLauncher();
    ASSERT_TRUE(app.InitInstance());
    CParvekDoc& doc = *app.Document();
    for (const std::string address : {"192.168.1.20", "10.1.2.255", "127.0.0.2", "1.2.3.4", "192.168.100.127"}) {
        // Each round starts from the same address and an unmodified document, so the 1 expected in
        // m_nModified comes from this round's dialog and not from the one before.
        doc.Definitions().m_strHisStationIP = "127.0.0.1";
        doc.SetDirty(0);
        std::string atOpening;
        // Must be set up before trigger(), which returns only when the modal dialog has closed.
        // The callback notes the focused field before the keys arrive, and the final "\r" accepts
        // the dialog.
        dcs::ui::testing::typeIntoNextModal(QString::fromStdString(address) + "\r", [&atOpening](QDialog&) {
            if (auto* field = qobject_cast<QLineEdit*>(QApplication::focusWidget()))
                atOpening = (field->text() + "|" + field->selectedText()).toStdString();
        });
        frame().Action(cmd::kHisStationAddress)->trigger();
        EXPECT_EQ(atOpening, "127|127") << address;
        EXPECT_EQ(doc.Definitions().m_strHisStationIP, address);
        EXPECT_EQ(doc.m_nModified, 1) << address;

        frame().Action(cmd::kFileSave)->trigger();
        EXPECT_EQ(doc.m_nModified, 0) << address;
        // No records: the marker, the address as a string with its length byte, four zero counts,
        // four empty lists and no SOE names.
        Bytes expected = {0xFF, 0xFF, 0xFF, 0xFF, static_cast<std::uint8_t>(address.size())};
        expected.insert(expected.end(), address.begin(), address.end());
        expected.resize(expected.size() + 16 + 8 + 4, 0);
        EXPECT_EQ(readFile(start.home() / "Project" / "History" / "Parvek.def"), expected) << address;
    }
}

TEST_F(FrameTest, ClosingAsksForUnsavedChangesAndReleasesTheLock)
{
    start.holdLauncher();
    ASSERT_TRUE(app.InitInstance());
    const auto lock = start.home() / "Project" / "Parvek.rd";
    // Reads the file anew at each call. A file that is not exactly four bytes long gives -1, which
    // matches neither the held value 1 nor the released value 0.
    const auto lockValue = [&] {
        const Bytes b = readFile(lock);
        return b.size() == 4 ? loadLE<std::int32_t>(b.data()) : -1;
    };
    EXPECT_EQ(lockValue(), 1);
    app.Document()->SetDirty(1);
    // The answer has to be scripted before close(), which asks during the call. Cancel makes
    // close() return false and keeps the window; the No below lets it close, and the lock file
    // stays on disk with the value 0.
    prompter.script({Answer::Cancel});
    EXPECT_FALSE(frame().close());
    EXPECT_EQ(prompter.texts(), (Strings{"是否保存对历史数据库的修改？"}));
    prompter.script({Answer::No});
    EXPECT_TRUE(frame().close());
    EXPECT_EQ(lockValue(), 0);
}

} // namespace
} // namespace dcs::history
