// Nexlo's main frame offscreen through its widgets, in a temporary project with the simulator
// host's areas: its texts, the panes of a 900 × 600 client area, showing and hiding columns, the
// edit state dropping a half-built relation, a locate command scrolling to the bottom, the reload
// during the exchange, the update handlers, the activation taking new simulator points, a table
// saved and opened again with and without the check, "保存" writing a table into the file it
// was opened from or saved as, and the fixture under a temporary folder of 60 characters.
#include "platform/bytes/bytes.h"
#include "platform/file/file.h"
#include "platform/ipc/window_socket.h"
#include "platform/process/testing/scoped_environment.h"
#include "platform/shm/shm.h"
#include "simulator/frame/frame_commands.h"
#include "simulator/frame/testing/nexlo_project.h"
#include "simulator/relations/relation_table.h"
#include "simulator/relations/tests/relation_rows.h"
#include "simulator/testing/nexlo_point_database.h"
#include "simulator/testing/recording_log.h"
#include "simulator/ui/check_type_dialog.h"
#include "simulator/ui/data_relation_view.h"
#include "simulator/ui/emluator_data_base_view.h"
#include "simulator/ui/enter_combo_box.h"
#include "simulator/ui/kr7700_data_base_view.h"
#include "simulator/ui/main_frame.h"
#include "simulator/ui/main_splitter_wnd.h"
#include "simulator/ui/tests/frame_fixture.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QComboBox>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSplitter>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <QToolBar>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <map>
#include <optional>
#include <string>

namespace dcs::simulator {
namespace {

namespace fs = std::filesystem;

class MainFrameTest : public testing::FrameFixture {
protected:
    void SetUp() override { start(); }
    // Starts again over a point database changed by `change` (from the small project).
    void restart(const std::function<void(PointDatabase&)>& change)
    {
        frame.reset();
        session.reset();
        app.ExitInstance();
        start(change);
    }

    // Resizes the frame so that its client area (the splitter) is w × h.
    void clientArea(int w, int h)
    {
        frame->resize(1000, 800);
        QApplication::processEvents();
        const QSize extra = frame->size() - frame->outerSplitter()->size();
        frame->resize(w + extra.width(), h + extra.height());
        QApplication::processEvents();
        ASSERT_EQ(frame->outerSplitter()->size(), QSize(w, h));
    }
};

constexpr std::size_t kLongFolderLength = 60;

// A temporary folder of 60 characters as $TMPDIR while it lives (a folder of its own in the
// temporary folder, filled up to that length).
class LongTemporaryFolder {
public:
    LongTemporaryFolder()
    {
        std::string pattern = (fs::temp_directory_path() / "tXXXXXX").string();
        if (::mkdtemp(pattern.data()))
            m_root = pattern;
        if (!m_root.empty() && m_root.native().size() + 1 < kLongFolderLength) {
            m_folder = m_root / std::string(kLongFolderLength - m_root.native().size() - 1, 'd');
            fs::create_directory(m_folder);
            m_tmpdir.emplace("TMPDIR", m_folder.string());
        }
    }
    ~LongTemporaryFolder()
    {
        m_tmpdir.reset();
        std::error_code ec;
        fs::remove_all(m_root, ec);
    }
    LongTemporaryFolder(const LongTemporaryFolder&) = delete;
    LongTemporaryFolder& operator=(const LongTemporaryFolder&) = delete;
    // Empty when the temporary folder is itself too long to make one.
    const fs::path& folder() const { return m_folder; }

private:
    fs::path m_root;
    fs::path m_folder;
    std::optional<processtest::ScopedEnvironment> m_tmpdir;
};

// The frame fixture made while $TMPDIR is a folder of 60 characters.
class LongTemporaryFolderFrame : private LongTemporaryFolder, public testing::FrameFixture {
protected:
    const fs::path& temporaryFolder() const { return folder(); }
};

// A window socket's path holds at most 107 bytes: the fixture's runtime folder and names stay
// short enough for a temporary folder of 60 characters, and the frame takes its window class.
TEST_F(LongTemporaryFolderFrame, StartsWithATemporaryFolderOf60Characters)
{
    if (temporaryFolder().empty())
        GTEST_SKIP() << "the temporary folder is longer than 60 characters";
    ASSERT_EQ(temporaryFolder().native().size(), kLongFolderLength);
    ASSERT_EQ(project.home().native().rfind(temporaryFolder().native() + "/", 0), 0u) << project.home();
    start();
    EXPECT_TRUE(frame->isVisible());
    EXPECT_TRUE(ipc::windowExists(CMainFrame::kWindowClass));
}

// The menu of every command in the menu bar: the titles from the menu bar down, joined by "/".
std::map<int, QString> commandMenus(QMenuBar& bar)
{
    std::map<int, QString> out;
    std::function<void(QMenu&, const QString&)> walk = [&](QMenu& menu, const QString& path) {
        for (QAction* a : menu.actions()) {
            if (a->menu())
                walk(*a->menu(), path + "/" + a->menu()->title());
            else if (a->data().isValid())
                out[a->data().toInt()] = path;
        }
    };
    for (QAction* a : bar.actions())
        if (a->menu())
            walk(*a->menu(), a->menu()->title());
    return out;
}

TEST_F(MainFrameTest, TextsOfTheFrame)
{
    EXPECT_EQ(frame->windowTitle(), "Nexlo") << "a new table has no file to name";
    QStringList menus;
    for (QAction* a : frame->menuBar()->actions())
        menus << a->text();
    EXPECT_EQ(menus, (QStringList{"文件(&F)", "编辑(&E)", "查看(&V)", "数据(&D)", "帮助(&H)"}));
    // Each command with its text and the menu that holds it (the titles from the menu bar down).
    const auto menuOf = commandMenus(*frame->menuBar());
    const QString file = "文件(&F)", edit = "编辑(&E)", view = "查看(&V)", data = "数据(&D)";
    const struct {
        int id;
        QString label;
        QString menu;
    } items[] = {
        {57600, "新建(&N)\tCtrl+N", file},
        {57601, "打开(&O)...\tCtrl+O", file},
        {57603, "保存(&S)\tCtrl+S", file},
        {57604, "另存为(&A)...", file},
        {32771, "显示KR7700数据一览表", view},
        {32773, "显示仿真机数据一览表", view},
        {32776, "显示数据关系表", view},
        {32781, "刷新数据库", data},
        {32782, "重新设定KR7700数据库文件", data},
        {32783, "仿真机数据库只显示模拟量", view},
        {32785, "仿真机数据库只显示数字量", view},
        {32790, "显示所有数据点", view},
        {32793, "停止数据收发", data},
        {32794, "开始数据收发", data},
        {32795, "显示\\隐藏通信信息", view},
        {32796, "定位到AI数据点开始", view + "/定位"},
        {32813, "颜色设置说明", view},
        {32814, "文件合并", file},
        {32819, "导入", file},
        {32820, "导出", file},
        {32825, "配置网段地址", edit},
        {32826, "全部发送", edit + "/发送方式"},
        {32827, "列外报告", edit + "/发送方式"},
        {32828, "动态刷新界面", edit},
        {32833, "0.00001", edit + "/死区大小"},
        {32839, "500ms", edit + "/发送周期"},
        {32848, "自动对点", edit},
        {57665, "退出(&X)", file},
        {57664, "关于 Nexlo(&A)...", "帮助(&H)"},
    };
    for (const auto& [id, label, menu] : items) {
        ASSERT_TRUE(frame->Action(id)) << id;
        EXPECT_EQ(frame->Action(id)->text(), label) << id;
        EXPECT_EQ(menuOf.count(id) ? menuOf.at(id) : QString(), menu) << id;
    }
    // Tool bar 128 in its order, tool bar 131 with its six boxes and eighteen buttons.
    std::vector<int> bar;
    for (QAction* a : frame->standardBar()->actions())
        bar.push_back(a->isSeparator() ? 0 : a->data().toInt());
    const auto expected = cmd::standardToolBar();
    EXPECT_EQ(bar, std::vector<int>(expected.begin(), expected.end()));
    std::vector<int> buttons;
    int boxes = 0;
    for (QAction* a : frame->searchBar()->actions()) {
        if (a->data().isValid())
            buttons.push_back(a->data().toInt());
        else
            ++boxes;
    }
    EXPECT_EQ(boxes, 6);
    ASSERT_EQ(buttons.size(), 18u);
    EXPECT_EQ(buttons.front(), 32830);
    EXPECT_EQ(buttons.back(), 32847);
    frame->UpdateCommandUI();
    EXPECT_TRUE(frame->Action(32839)->isEnabled());
    for (int id = 32840; id <= 32847; ++id)
        EXPECT_FALSE(frame->Action(id)->isEnabled()) << id;
    QStringList states;
    for (int i = 0; i < frame->editStateBox()->count(); ++i)
        states << frame->editStateBox()->itemText(i);
    EXPECT_EQ(states, (QStringList{"新建", "修改", "只读"}));
    EXPECT_EQ(frame->editStateBox()->currentText(), "只读");
    for (int id : {32787, 32815, 32816, 32817, 32818})
        EXPECT_TRUE(frame->searchBox(id)) << id;
    EXPECT_EQ(frame->statusPane(0)->text(), "CAP");
    EXPECT_EQ(frame->statusPane(1)->text(), "NUM");
    EXPECT_EQ(frame->statusPane(2)->text(), "SCRL");
    EXPECT_TRUE(frame->statusPane(4));
}

TEST_F(MainFrameTest, PanesOfAClientAreaAndTheirColumnCommands)
{
    clientArea(900, 600);
    EXPECT_EQ(frame->outerSplitter()->sizes(), (QList<int>{200, 400, 300}));
    EXPECT_EQ(frame->innerSplitter()->sizes(), (QList<int>{400, 200}));
    EXPECT_EQ(frame->outerSplitter()->widget(0), frame->views().simulator.data());
    EXPECT_EQ(frame->outerSplitter()->widget(1), frame->views().relation.data());
    EXPECT_EQ(frame->innerSplitter()->widget(0), frame->views().dcs.data());

    // Column 1 hidden and shown again: its place and its width come back.
    trigger(32776);
    EXPECT_TRUE(frame->views().relation->isHidden());
    EXPECT_EQ(frame->outerSplitter()->sizes(), (QList<int>{200, 0, 700}));
    EXPECT_FALSE(frame->Action(32776)->isChecked());
    trigger(32776);
    EXPECT_EQ(frame->outerSplitter()->widget(1), frame->views().relation.data());
    EXPECT_EQ(frame->outerSplitter()->sizes(), (QList<int>{200, 400, 300}));
    EXPECT_TRUE(frame->Action(32776)->isChecked());

    // Two columns hidden: the third one's command is disabled.
    trigger(32773);
    trigger(32771);
    frame->UpdateCommandUI();
    EXPECT_FALSE(frame->Action(32776)->isEnabled());
    EXPECT_TRUE(frame->Action(32773)->isEnabled());
    EXPECT_EQ(frame->outerSplitter()->sizes(), (QList<int>{0, 900, 0}));
}

TEST_F(MainFrameTest, ReadOnlyWhileANewRowIsHalfBuiltRemovesTheRowAndItsRelation)
{
    link(10, 'a', "FW_FLOW", 1, 'A', "FW_FLOW");
    session->doc().SetModifiedFlag(false);
    QComboBox* box = frame->editStateBox();
    box->setCurrentIndex(0); // "新建"
    EXPECT_EQ(session->editing().state(), EditState::New);
    ASSERT_TRUE(session->editing().relations().LinkPoint("T1", 11, 'a', 'l'));
    EXPECT_EQ(frame->views().relation->model()->rowCount(), 2);
    EXPECT_EQ(session->doc().m_listRelation.GetCount(), 2u);
    box->setCurrentIndex(2); // "只读"
    EXPECT_EQ(session->editing().state(), EditState::ReadOnly);
    EXPECT_EQ(frame->views().relation->model()->rowCount(), 1);
    EXPECT_EQ(session->doc().m_listRelation.GetCount(), 1u);
    EXPECT_TRUE(session->doc().IsModified());
}

TEST_F(MainFrameTest, LocatingTheLastDoRowWhenVisibleScrollsItToTheBottom)
{
    // Ten more AO points after the DO row: AI, AI, DI, RT, TC, DO, AO × 11.
    restart([](PointDatabase& db) {
        for (int n = 0; n < 10; ++n) {
            auto ao = std::make_shared<CDataAO>();
            ao->m_pointNumber = 100 + n;
            ao->m_station = 1;
            ao->m_tag = "AO" + std::to_string(100 + n);
            db.listDataAO.AddTail(ao);
        }
    });
    CKr7700DataBaseView* dcs = frame->views().dcs;
    const auto page = [dcs] { return dcs->viewport()->height() / dcs->rowHeight(0); };
    for (int h = 150; h < 800; h += 3) {
        clientArea(900, h);
        if (page() >= 4)
            break;
    }
    ASSERT_EQ(page(), 4);
    const int doRow = session->doc().m_lastRow[CNexloDoc::RowDO];
    ASSERT_EQ(doRow, 5);
    dcs->verticalScrollBar()->setValue(3); // rows 3 to 6 shown: the DO row is visible, not at the bottom
    QApplication::processEvents();
    ASSERT_EQ(dcs->rowAt(0), 3);
    trigger(32807);
    QApplication::processEvents();
    EXPECT_EQ(dcs->selectedRow(), doRow);
    EXPECT_EQ(dcs->rowAt(0), doRow - page() + 1) << "the DO row is the bottom row of the page";

    // The first AO row goes to the top.
    trigger(32806);
    QApplication::processEvents();
    EXPECT_EQ(dcs->rowAt(0), session->doc().m_firstRow[CNexloDoc::RowAO]);
}

TEST_F(MainFrameTest, UpdateHandlersAndTheReloadDuringTheExchange)
{
    frame->UpdateCommandUI();
    EXPECT_FALSE(frame->Action(32793)->isEnabled());
    EXPECT_FALSE(frame->Action(32795)->isEnabled());
    EXPECT_TRUE(frame->Action(32794)->isEnabled());
    EXPECT_TRUE(frame->Action(32781)->isEnabled());
    EXPECT_TRUE(frame->Action(32848)->isEnabled());

    frame->editStateBox()->setCurrentIndex(1); // "修改"
    trigger(32794);
    ASSERT_TRUE(session->exchangeRunning());
    frame->UpdateCommandUI();
    EXPECT_TRUE(frame->Action(32793)->isEnabled());
    EXPECT_TRUE(frame->Action(32795)->isEnabled());
    EXPECT_FALSE(frame->Action(32794)->isEnabled());
    EXPECT_TRUE(frame->Action(32781)->isEnabled()) << "the reload stays enabled while the exchange runs";
    EXPECT_EQ(frame->editStateBox()->currentText(), "只读");
    EXPECT_FALSE(frame->editStateBox()->isEnabled());

    log.setDefaultAnswer(Answer::Yes);
    trigger(32781);
    EXPECT_FALSE(session->exchangeRunning()) << "the exchange stops before the areas are mapped again";
    EXPECT_EQ(frame->editStateBox()->currentText(), "修改");
    EXPECT_TRUE(frame->editStateBox()->isEnabled());
    EXPECT_TRUE(frame->stateTimer().isActive());
    EXPECT_EQ(frame->views().dcs->model()->rowCount(), 7) << "the views show the database read again";
}

TEST_F(MainFrameTest, ATableSavedAndOpenedAgainShowsTheSameRelations)
{
    link(10, 'a', "FW_FLOW", 1, 'A', "FW_FLOW");
    link(50, 'A', "VALVE", 3, 'A', "VALVE_POS");
    link(40, 'd', "PUMP_RUN", 1, 'D', "PUMP_RUN");
    const QStringList shown = testing::rowTexts(frame->views().relation->model());
    ASSERT_EQ(shown.size(), 3);
    const fs::path file = project.home() / "plant.rst";
    frame->setFileDialogRunner([&file](const FileDialogRequest& request) {
        EXPECT_EQ(request.filter, "Relationship Table Files (*.rst);;All Files (*.*)");
        EXPECT_EQ(request.suffix, "rst");
        return std::optional<fs::path>(file);
    });
    trigger(57604);
    ASSERT_TRUE(fs::exists(file));
    EXPECT_FALSE(session->doc().IsModified());

    for (const bool check : {false, true}) {
        SCOPED_TRACE(check);
        bool radiosWereEnabled = true;
        testing::whenModalShown<CheckTypeDialog>([&](CheckTypeDialog* d) {
            EXPECT_EQ(d->windowTitle(), "检测类型设置");
            radiosWereEnabled = d->radio(1024)->isEnabled();
            if (check)
                QTest::mouseClick(d->noCheckBox(), Qt::LeftButton, {}, QPoint(8, d->noCheckBox()->height() / 2));
            QTest::mouseClick(d->findChild<QPushButton*>("ok"), Qt::LeftButton);
        });
        trigger(57601);
        EXPECT_FALSE(radiosWereEnabled) << "the radios are disabled while 不检查点名 is ticked";
        EXPECT_EQ(testing::rowTexts(frame->views().relation->model()), shown);
        EXPECT_EQ(session->doc().m_listCheck.size(), 0u);
        EXPECT_EQ(session->doc().findInput('a', 10)->bHasInput, 1);
        EXPECT_EQ(session->doc().findOutput('A', 50)->nOutputLinks, 1);
    }
}

// The "DCS/SIM" names of the relations a table file holds.
std::vector<std::string> relationsIn(const fs::path& file)
{
    RelationTable table;
    loadRelationTable(table, readFile(file), file.string());
    return testing::relationNames(table);
}

// "保存" writes the table where it came from: started with a.rst, a table opened through "打开" is
// saved into its own file, without a dialog, and a.rst keeps every byte. A table that cannot be
// opened leaves the document's file as it was.
TEST_F(MainFrameTest, SaveWritesTheOpenedTableIntoItsOwnFile)
{
    const fs::path a = project.home() / "a.rst", b = project.home() / "b.rst", bad = project.home() / "bad.rst";
    const auto write = [](const fs::path& file, std::initializer_list<testing::RelationRow> rows) {
        RelationTable t;
        for (const auto& r : rows)
            testing::addRelation(t, r);
        writeFileAtomic(file, storeRelationTable(t, "RDB_E.rdb"));
    };
    write(a, {{"FW_FLOW", 'a', 10, "FW_FLOW", 'A', 1}});
    write(b, {{"PUMP_RUN", 'd', 40, "PUMP_RUN", 'D', 1}, {"VALVE", 'A', 50, "VALVE_POS", 'A', 3}});
    writeFileAtomic(bad, std::string("not a table"));
    const auto answerCheck = [] {
        testing::whenModalShown<CheckTypeDialog>(
            [](CheckTypeDialog* d) { QTest::mouseClick(d->findChild<QPushButton*>("ok"), Qt::LeftButton); });
    };

    // Started with a.rst on the command line.
    answerCheck();
    ASSERT_TRUE(frame->OpenDocumentFile(a));
    EXPECT_EQ(frame->windowTitle(), "a.rst - Nexlo");
    const Bytes aBefore = readFile(a);

    // "打开" b.rst: it becomes the document's file, in the caption and at the top of the recent files.
    frame->setFileDialogRunner([&b](const FileDialogRequest&) { return std::optional<fs::path>(b); });
    answerCheck();
    trigger(57601);
    EXPECT_EQ(frame->documentPath(), b);
    EXPECT_EQ(frame->windowTitle(), "b.rst - Nexlo");
    ASSERT_FALSE(frame->recentFiles().files().empty());
    EXPECT_EQ(frame->recentFiles().files().front(), b);

    // A damaged table is not opened and takes nothing over.
    frame->setFileDialogRunner([&bad](const FileDialogRequest&) { return std::optional<fs::path>(bad); });
    trigger(57601);
    EXPECT_EQ(frame->documentPath(), b);
    EXPECT_EQ(frame->windowTitle(), "b.rst - Nexlo");

    frame->setFileDialogRunner([](const FileDialogRequest&) {
        ADD_FAILURE() << "保存 asked for a name";
        return std::optional<fs::path>();
    });
    session->doc().SetModifiedFlag(true);
    trigger(57603);
    EXPECT_FALSE(session->doc().IsModified());
    EXPECT_EQ(readFile(a), aBefore) << "a.rst keeps every byte";
    EXPECT_EQ(relationsIn(b), (std::vector<std::string>{"PUMP_RUN/PUMP_RUN", "VALVE/VALVE_POS"}));
}

// "另存为" makes the chosen file the document's: a relation made afterwards is written into it by
// "保存" without a dialog.
TEST_F(MainFrameTest, SaveAsMakesTheChosenFileTheDocuments)
{
    EXPECT_EQ(frame->windowTitle(), "Nexlo");
    link(10, 'a', "FW_FLOW", 1, 'A', "FW_FLOW");
    const fs::path c = project.home() / "c.rst";
    frame->setFileDialogRunner([&c](const FileDialogRequest&) { return std::optional<fs::path>(c); });
    trigger(57604);
    EXPECT_EQ(relationsIn(c), std::vector<std::string>{"FW_FLOW/FW_FLOW"});
    EXPECT_EQ(frame->documentPath(), c);
    EXPECT_EQ(frame->windowTitle(), "c.rst - Nexlo");
    ASSERT_FALSE(frame->recentFiles().files().empty());
    EXPECT_EQ(frame->recentFiles().files().front(), c);

    link(40, 'd', "PUMP_RUN", 1, 'D', "PUMP_RUN");
    frame->setFileDialogRunner([](const FileDialogRequest&) {
        ADD_FAILURE() << "保存 asked for a name";
        return std::optional<fs::path>();
    });
    trigger(57603);
    EXPECT_FALSE(session->doc().IsModified());
    EXPECT_EQ(relationsIn(c), (std::vector<std::string>{"FW_FLOW/FW_FLOW", "PUMP_RUN/PUMP_RUN"}));

    // "新建" leaves no file: "保存" asks again.
    trigger(57600);
    EXPECT_TRUE(frame->documentPath().empty());
    EXPECT_EQ(frame->windowTitle(), "Nexlo");
}

TEST_F(MainFrameTest, ActivationTakesThePointsTheHostAdded)
{
    const int before = frame->views().simulator->model()->rowCount();
    // The host adds an analog point: its table grows and its control block's count with it.
    frame.reset();
    session.reset();
    app.ExitInstance();
    project.host.reset();
    project.host = std::make_unique<testing::FakeSimulatorHost>(
        1, std::vector<std::optional<std::string>>{std::nullopt, "FW_FLOW", "T_OUT", "VALVE_POS", "SPARE", "NEW_ONE"},
        std::vector<std::optional<std::string>>{std::nullopt, "PUMP_RUN", "PUMP_CMD"}, 5, 3);
    start();
    EXPECT_EQ(frame->views().simulator->model()->rowCount(), before);
    auto block = SharedMemory::open("Global\\mcbsh1", 0, SharedMemory::Access::ReadWrite);
    storeLE<std::int32_t>(block.data() + SimulatorMemory::kAnalogCountOffset, 6);
    // Another window is activated, then the frame again.
    QWidget other;
    other.show();
    other.activateWindow();
    if (!QTest::qWaitForWindowActive(&other))
        GTEST_SKIP() << "the offscreen platform does not activate windows";
    frame->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame.get()));
    EXPECT_EQ(frame->views().simulator->model()->rowCount(), before + 1);
    EXPECT_EQ(frame->views().simulator->model()->index(4, 0).data().toString(), "NEW_ONE");
}

TEST(EnterComboBox, EnterReachesTheTargetWithTheBox)
{
    struct Target : QObject {
        bool event(QEvent* e) override
        {
            if (e->type() == EnterComboEvent::type())
                boxes.push_back(static_cast<EnterComboEvent*>(e)->box());
            return QObject::event(e);
        }
        std::vector<CEnterComboBox*> boxes;
    } target;
    CEnterComboBox box;
    box.show();
    QTest::keyClicks(&box, "FW");
    QTest::keyClick(&box, Qt::Key_Return);
    EXPECT_TRUE(target.boxes.empty()) << "no target yet";
    box.m_pTarget = &target;
    QTest::keyClick(&box, Qt::Key_Return);
    ASSERT_EQ(target.boxes.size(), 1u);
    EXPECT_EQ(target.boxes[0], &box);
    EXPECT_EQ(box.currentText(), "FW");
    EXPECT_EQ(box.count(), 0) << "the box keeps no history by itself";
}

} // namespace
} // namespace dcs::simulator
