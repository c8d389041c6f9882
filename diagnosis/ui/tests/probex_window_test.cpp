// Probex's windows offscreen: the texts of the frame, its menu, the about box and the legend; the
// legend's squares and lines by their colours; the start with and without the launcher; the
// messages "GetData" and "NSGetData" through the window class; Ctrl+N loading again; the help.
#include "diagnosis/ui/about_dlg.h"
#include "diagnosis/ui/legend_dlg.h"
#include "diagnosis/ui/probex_app.h"
#include "diagnosis/ui/probex_texts.h"
#include "platform/ipc/program_window.h"
#include "platform/ipc/testing/launcher_endpoint.h"
#include "platform/ipc/testing/scratch_session.h"
#include "platform/registry/registry.h"
#include "platform/shm/shm.h"
#include "platform/ui/launcher_check.h"
#include "platform/ui/single_instance.h"

#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPrinter>
#include <QPushButton>
#include <QStatusBar>
#include <QToolBar>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

using namespace dcs;
using namespace dcs::diagnosis;
using namespace std::chrono_literals;

namespace {

// Keeps whole messages, kind included, because the start-up tests must tell an error box from
// other output.
class KeptLog : public Log {
public:
    std::vector<Message> messages;
    void Show(const Message& m) override { messages.push_back(m); }
    // Text and kind have to match in the same message; the right text shown with another kind does
    // not count.
    bool saw(const std::string& text, MessageKind kind) const
    {
        for (const Message& m : messages)
            if (m.text == text && m.kind == kind)
                return true;
        return false;
    }
};

// A scratch session with the launcher's window and "bIgnivoRun", and a point database with the
// stations 1 and 2 in its program folder.
struct Session {
    ipctest::ScratchSession session;
    // Optional, so that a test can run with no launcher window at all.
    std::optional<ipctest::LauncherEndpoint> launcher;
    // The defaults describe a start that is allowed: the window exists and the value is "Y". A
    // test changes one of them to get a refused start.
    explicit Session(const char* ignivoRun = "Y", bool launcherWindow = true)
    {
        if (launcherWindow)
            launcher.emplace();
        registry::Key::create(registry::Hive::CurrentUser, ipc::programKeyPath(ipc::kLauncherProgram))
            ->set("bIgnivoRun", std::string(ignivoRun));
        savePlant(2);
    }
    ~Session()
    {
        // Removes the names that the program's start maps, so a later test does not begin with the
        // states of this one.
        for (const char* name : protocol::kPointAreaNames)
            SharedMemory::remove(name);
        SharedMemory::remove(protocol::kNetworkStateAreaName);
    }
    // Writes to the same path each time, so a second call replaces the plant under a running
    // program; the test of Ctrl+N relies on this.
    void savePlant(std::int32_t stations) const
    {
        PointDatabase db;
        db.networkAddress = "10.1.212.7";
        // Stations are numbered from 1 without gaps: savePlant(3) gives 1, 2 and 3, and 0 gives a
        // plant with no stations.
        for (std::int32_t n = 1; n <= stations; ++n) {
            auto node = std::make_shared<CNodeProp>();
            node->m_station = n;
            db.listNodeProp.AddTail(node);
        }
        // Kept equal to the number of nodes in the list.
        db.recordCounts[0] = stations;
        savePointDatabase(db, pointDatabasePath(session.dir()));
    }
};

struct Started {
    // Declared before the application, which is built on them, and so destroyed after it.
    KeptLog boxes, lines;
    CProbexApp app{boxes, lines};
    // The folder is set before InitInstance, and the Session must exist before this object.
    // ASSERT_TRUE cannot be used in a constructor, so a failed start is recorded and the test goes
    // on.
    explicit Started(const Session& s)
    {
        app.SetProgramFolder(s.session.dir());
        EXPECT_TRUE(app.InitInstance());
    }
};

// Picks the text by widget type: a label's or button's text, a group box's title, and for anything
// else the window title, as for the dialogs themselves. The widget must not be null.
QString textOf(const QWidget* w)
{
    if (const auto* l = qobject_cast<const QLabel*>(w))
        return l->text();
    if (const auto* b = qobject_cast<const QAbstractButton*>(w))
        return b->text();
    if (const auto* g = qobject_cast<const QGroupBox*>(w))
        return g->title();
    return w->windowTitle();
}

void expectTexts(const QWidget& window, const std::vector<std::pair<const char*, const char*>>& expected)
{
    for (const auto& [name, shown] : expected) {
        // findChild looks only below the window, so the window's own name is compared first; that
        // is how "CAboutDlg" finds the dialog itself.
        const QWidget* w = window.objectName() == name ? &window : window.findChild<QWidget*>(name);
        // Leaves this helper only: the remaining names of the list go unchecked, but the calling
        // test continues.
        ASSERT_NE(w, nullptr) << name;
        EXPECT_EQ(textOf(w), QString::fromUtf8(shown)) << name;
    }
}

TEST(ProbexTexts, FrameMenuAboutBoxAndLegend)
{
    Session s;
    Started p(s);
    CMainFrame& frame = *p.app.MainFrame();
    EXPECT_EQ(frame.windowTitle(), QString::fromUtf8("自检 - Probex"));
    EXPECT_EQ(p.app.MainFrame()->Document().Title(), "自检");
    EXPECT_TRUE(frame.isMaximized());
    EXPECT_FALSE(frame.windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_TRUE(frame.windowFlags() & Qt::WindowMaximizeButtonHint);

    // The menu bar: popups, items and their command numbers.
    std::vector<std::pair<QString, std::vector<std::pair<QString, int>>>> menus;
    // Rebuilds the menu bar as plain data, so that one comparison covers order, texts and numbers,
    // and an item too many fails as well as one missing. A separator becomes "-" with -1.
    for (QAction* top : frame.menuBar()->actions()) {
        std::vector<std::pair<QString, int>> items;
        for (QAction* a : top->menu()->actions())
            items.emplace_back(a->isSeparator() ? QString("-") : a->text(),
                               a->isSeparator() ? -1 : a->objectName().mid(7).toInt());
        menus.emplace_back(top->text(), items);
    }
    // The texts are UTF-8 in the source and have to be converted before they can equal a QString.
    const auto u = [](const char* s) { return QString::fromUtf8(s); };
    // The numbers mix hexadecimal and decimal: 0xE141 is 57665 and 0xE143 is 57667, next to 57664
    // for the about box. The object names carry them in decimal after seven leading characters,
    // which mid(7) cuts off.
    const decltype(menus) expected = {
        {u("文件(&F)"), {{u("退出(&X)"), 0xE141}}},
        {u("帮助(&H)"), {{u("图例"), 32771}, {u("-"), -1}, {u("帮助主题"), 0xE143}, {u("关于自检"), 57664}}},
    };
    EXPECT_EQ(menus, expected);
    EXPECT_EQ(frame.findChildren<QToolBar*>().size(), 0);
    EXPECT_EQ(frame.findChild<QStatusBar*>(), nullptr);

    CAboutDlg about;
    expectTexts(about, {{"CAboutDlg", "关于 Probex"}, {"versionLabel", "自检 1.0 版"}, {"IDOK", "确定"}});
    EXPECT_FALSE(about.findChild<QLabel*>("iconLabel")->pixmap().isNull());

    CLegendDlg legend;
    expectTexts(legend, {{"CLegendDlg", "图例"},
                         {"IDOK", "确定"},
                         {"IDCANCEL", "取消"},
                         {"stationLegend", "站图例："},
                         {"cardLegend", "卡件图例："},
                         {"canNet", "CAN网"},
                         {"vorneNet", "VORNE网："}});
    // The texts alone would also pass with the label in the wrong group, so its parent is checked
    // too.
    EXPECT_EQ(legend.findChild<QWidget*>("canNet")->parentWidget()->objectName(), "cardLegend");
    EXPECT_EQ(legend.findChild<QWidget*>("vorneNet")->parentWidget()->objectName(), "cardLegend");
}

TEST(ProbexLegend, SquaresAndLinesInTheirColours)
{
    CLegendDlg legend;
    // The squares are 40 wide and 60 apart: the first starts at 30, the fourth at 30 + 3 * 60 =
    // 210. Their centres are therefore at 50, 110, 170 and 230, the points sampled below, at
    // height 55.
    EXPECT_EQ(legend.StateRects()[0], (CRect{30, 30, 70, 80}));
    EXPECT_EQ(legend.StateRects()[3], (CRect{210, 30, 250, 80}));
    legend.show();
    QImage image(legend.size(), QImage::Format_RGB32);
    legend.render(&image);
    const auto at = [&](int x, int y) { return QColor(image.pixel(x, y)); };
    EXPECT_EQ(at(50, 55), QColor(0, 128, 0)) << "normal";
    EXPECT_EQ(at(110, 55), QColor(255, 0, 0)) << "offline";
    EXPECT_EQ(at(170, 55), QColor(128, 128, 0)) << "initial";
    EXPECT_EQ(at(230, 55), QColor(0, 0, 255)) << "tracking";
    EXPECT_EQ(at(30, 30), QColor(0, 0, 0)) << "outlined with the default pen";
    // Solid lines of width 3 hold their colour on the line and one pixel beside it.
    const std::tuple<int, int, QColor, const char*> solid[] = {
        {75, 120, QColor(0, 128, 0), "network card good"}, {75, 210, QColor(0, 128, 0), "CAN normal"},
        {75, 241, QColor(0, 0, 255), "CAN not used"},      {75, 290, QColor(0, 128, 0), "VORNE normal"},
        {200, 289, QColor(255, 0, 0), "VORNE fault"},      {75, 320, QColor(255, 255, 0), "files differ"},
    };
    for (const auto& [x, y, colour, what] : solid)
        EXPECT_EQ(at(x, y), colour) << what;
    // The dotted fault lines: red dots with gaps between them.
    for (const int y : {120, 220}) {
        // Counts red over the 60 pixels from 172 to 231. More than 10 proves that a line is there,
        // fewer than 55 that it has gaps; the exact dot pattern is left open.
        int red = 0;
        for (int x = 172; x < 232; ++x)
            red += at(x, y) == QColor(255, 0, 0) ? 1 : 0;
        EXPECT_GT(red, 10) << y;
        EXPECT_LT(red, 55) << y << ": dotted, not solid";
    }
    // A left press does nothing.
    QTest::mouseClick(&legend, Qt::LeftButton, {}, QPoint(50, 55));
    EXPECT_TRUE(legend.isVisible());
}

TEST(ProbexStart, WithoutTheLauncherItBeepsShowsTheMessageAndEnds)
{
    struct Case {
        const char* name;
        const char* ignivoRun;
        bool window;
    };
    // Each case breaks just one of the two conditions, so either one alone has to refuse the
    // start.
    for (const Case& c : {Case{"no launcher window", "Y", false}, Case{"bIgnivoRun N", "N", true}}) {
        SCOPED_TRACE(c.name);
        Session s(c.ignivoRun, c.window);
        KeptLog boxes, lines;
        CProbexApp app(boxes, lines);
        app.SetProgramFolder(s.session.dir());
        EXPECT_FALSE(app.InitInstance());
        // A refused start must leave no main window behind, and callers have to expect null here.
        EXPECT_EQ(app.MainFrame(), nullptr);
        EXPECT_TRUE(boxes.saw(ui::kLauncherMessage, MessageKind::Error));
        EXPECT_FALSE(app.Areas().NetworkStateMapped()) << "ended before the memories";
    }
}

TEST(ProbexStart, ASecondStartActivatesTheFirstAndEnds)
{
    Session s;
    // The first program stays alive to the end of the test; the second start can only find it
    // while it runs.
    Started first(s);
    EXPECT_EQ(ui::publishedClassName(kAppName), kMainWindowClass);
    KeptLog boxes, lines;
    CProbexApp second(boxes, lines);
    EXPECT_FALSE(second.InitInstance());
    EXPECT_EQ(second.MainFrame(), nullptr);
    // Tells this end apart from the refused start without a launcher, which shows an error box;
    // here the user sees only the first window.
    EXPECT_TRUE(boxes.messages.empty());
}

TEST(ProbexStart, TheMemoriesAndTheMessagesThroughTheWindowClass)
{
    Session s;
    Started p(s);
    // Nothing below makes sense without the mapping, so the test ends here if it failed.
    ASSERT_TRUE(p.app.Areas().NetworkStateMapped());
    EXPECT_TRUE(p.app.Areas().PointAreaMapped(8));
    EXPECT_EQ(p.app.MainFrame()->OnGetData(0, 0), 0);

    // The writer's area: station 1 online with master state 2, station 2 silent.
    SharedMemory area = SharedMemory::createOrOpen(protocol::kNetworkStateAreaName, protocol::kNetworkStateAreaSize);
    protocol::NetworkStateBlock one, two;
    one.station = 1;
    one.word1 = 2;
    one.online = 1;
    one.linkState = 1;
    two.station = 2;
    two.word1 = -1;
    // The states are complete before any message is posted, because the message only tells the
    // program to read them.
    protocol::encodeNetworkState(area.bytes(), {1, 1}, std::vector{one, two});

    const std::string frameClass(kMainWindowClass);
    ASSERT_TRUE(ipc::postMessage(frameClass, ipc::WindowMessage{"GetData", 0, 0, {}}));
    ASSERT_TRUE(ipc::postMessage(frameClass, ipc::WindowMessage{"NSGetData", 0, 0, {}}));
    const ProbexModel& model = p.app.Model();
    // A posted message is handled by the event loop, so the model changes only while events are
    // processed. The wait does that and ends as soon as station 1 is online, or after ten seconds
    // with a failure.
    ASSERT_TRUE(QTest::qWaitFor([&] { return model.Station(1).Online == 1; }, 10000));
    EXPECT_EQ(model.Station(1).MasterState, 2);
    // Checked after the wait, when the area has been read; before that a 0 would say nothing about
    // it.
    EXPECT_EQ(model.Station(2).Online, 0);

    // The tick copies the records for the display.
    EXPECT_TRUE(p.app.MainFrame()->View()->TickRunning());
    // Called by hand, so that the copy does not depend on when the running timer next fires.
    p.app.MainFrame()->View()->OnTimer();
    // The copies are indexed from 0 in list order, while Station() takes the station number: index
    // 0 here is station 1.
    EXPECT_EQ(model.StationCopies()[0].MasterState, 2);
}

TEST(ProbexCommands, NewLoadsAgainAndHelpTopicsTellsTheFileIsMissing)
{
    Session s;
    Started p(s);
    EXPECT_EQ(p.app.Model().StationNumbers().size(), 2u);
    // Changes only the file; the program still has two stations until the command loads it again.
    s.savePlant(3);
    p.app.MainFrame()->Action(ui::cmd::kFileNew)->trigger();
    EXPECT_EQ(p.app.Model().StationNumbers().size(), 3u);
    EXPECT_EQ(p.app.MainFrame()->Action(ui::cmd::kFileNew)->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_N));
    EXPECT_EQ(p.app.MainFrame()->Action(ui::cmd::kPrint)->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_P));

    // No help file is part of the system.
    p.app.MainFrame()->Action(cmd::kHelpFinder)->trigger();
    // Exactly one box also shows that the reload above raised none, and it guards the access to
    // messages[0].
    ASSERT_EQ(p.boxes.messages.size(), 1u);
    EXPECT_NE(p.boxes.messages[0].text.find("Probex"), std::string::npos) << p.boxes.messages[0].text;

    // The current picture printed to PDF.
    const std::string pdf = (s.session.dir() / "probex.pdf").string();
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(pdf));
    p.app.MainFrame()->View()->PrintTo(printer);
    // Any content will do here; a file that was not written makes file_size throw and fails the
    // test.
    EXPECT_GT(std::filesystem::file_size(pdf), 0u);
}

} // namespace
