// The main frame of VELDIX_COM_W8DCS through its widgets, offscreen, over a fixture project with
// the simulator stand-in: the address dialog first, the list's rows and colours, the find boxes
// with F3, the communication dialog (its 500 lines, a burst of lines in one update, the reply
// port's lines), the command states while the exchange runs, the panel command, and a close while
// everything runs.
#include "platform/file/file.h"
#include "platform/net/net.h"
#include "platform/process/testing/scoped_environment.h"
#include "platform/ui/window_picture.h"
#include "platform/ui/ip_address_edit.h"
#include "platform/ui/testing/keyboard.h"
#include "simulator/messages/qt/testing/message_list_bursts.h"
#include "simulator/veldix/core/list_rows.h"
#include "simulator/veldix/core/testing/veldix_fixture.h"
#include "simulator/veldix/ui/broadcast_address_dialog.h"
#include "simulator/veldix/ui/main_frame.h"
#include "simulator/veldix/ui/veldix_dialogs.h"
#include "simulator/veldix/ui/veldix_program.h"
#include "simulator/veldix/ui/veldix_view.h"
#include "sample_plant/zemfi_area/zemfi_area.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <dirent.h>

#include <fstream>

namespace dcs::veldix {
namespace {

using testing::ProgramFolder;

// Messages kept, for the checks.
class RecordingLog : public Log {
public:
    void Show(const Message& m) override
    {
        std::lock_guard l(m_mutex);
        m_lines.push_back(m.text);
    }
    std::vector<std::string> lines() const
    {
        std::lock_guard l(m_mutex);
        return m_lines;
    }
    void clear()
    {
        std::lock_guard l(m_mutex);
        m_lines.clear();
    }

private:
    mutable std::mutex m_mutex;
    std::vector<std::string> m_lines;
};

// The names of this process's threads.
std::vector<std::string> threadNames()
{
    std::vector<std::string> names;
    if (DIR* d = ::opendir("/proc/self/task")) {
        while (const dirent* e = ::readdir(d))
            if (e->d_name[0] != '.') {
                std::ifstream comm(std::string("/proc/self/task/") + e->d_name + "/comm");
                std::string name;
                std::getline(comm, name);
                names.push_back(name);
            }
        ::closedir(d);
    }
    return names;
}

// The threads started by the program itself: they carry the process's name (Qt's pooled and
// platform threads name themselves).
int threadCount()
{
    std::ifstream comm("/proc/self/comm");
    std::string own;
    std::getline(comm, own);
    const auto names = threadNames();
    return static_cast<int>(std::count(names.begin(), names.end(), own));
}

constexpr const char* kTable = "AO,S_AI,AI_A,11\r\nDO,S_DI,DI_A,12\r\nAI,S_AO,AO_X,13\r\nDI,S_DO,DO_X,14\r\n"
                               "AO,S_SNAP,x,2\r\nAO,S_AI2,AI_B,15\r\nAO,S_NONE,NO_TAG,16\r\n";

class VeldixFrame : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder.writeDatabase(testing::testDatabase());
        folder.write("MMI.LST", kTable);
        options.programFolder = folder.root();
        options.ports = {0, 0, 6600};
        options.supervisionPorts = {0};
        options.addressSource = [] { return std::optional(std::vector<std::uint32_t>{kLoopback}); };
        options.windowClass = false;
    }
    // Starts the program with the address dialog answered by `run`.
    CMainFrame* start(AddressDialogRun run = [](AddressDialog&) { return true; })
    {
        app = std::make_unique<CVELDIX_COM_W8DCSApp>(log, options);
        if (!app->InitInstance({}, std::move(run)))
            return nullptr;
        return app->MainFrame();
    }

    void TearDown() override { app.reset(); }

    ProgramFolder folder;
    // The recent-file list goes into a registry of the test's own; the run's comes back afterwards.
    const processtest::ScopedEnvironment registry{"DCS_REGISTRY", folder.file("registry.reg").string()};
    RecordingLog log;
    FrameOptions options;
    std::unique_ptr<CVELDIX_COM_W8DCSApp> app;
};

TEST_F(VeldixFrame, TheAddressDialogComesFirst)
{
    // Cancel: the own address as controller host and the local broadcast; the file untouched.
    bool frameShown = true;
    CMainFrame* frame = start([&](AddressDialog&) {
        frameShown = app->MainFrame()->isVisible();
        return false;
    });
    ASSERT_NE(frame, nullptr);
    EXPECT_FALSE(frameShown);
    EXPECT_EQ(frame->link().addresses().snapshot()->broadcastAddress, "127.0.0.255");
    EXPECT_EQ(frame->link().addresses().snapshot()->peerAddress, "127.0.0.255");
    EXPECT_FALSE(std::filesystem::exists(folder.file("Zalto.txt")));
    app.reset();

    // OK through the dialog's window: "本机广播" fills and disables both controls.
    std::string broadcast, controller;
    bool bothDisabled = false;
    frame = start([&](AddressDialog& dlg) {
        CBroadcastAddressDlg window(dlg, [] { return std::string("127.0.0.1"); }, log);
        window.localBroadcastBox()->setChecked(true);
        bothDisabled = !window.broadcastEdit()->isEnabled() && !window.controllerEdit()->isEnabled() &&
                       !window.ownEdit()->isEnabled();
        const auto b = window.broadcastEdit()->octets();
        const auto c = window.controllerEdit()->octets();
        broadcast = std::to_string(b[0]) + "." + std::to_string(b[3]);
        controller = std::to_string(c[0]) + "." + std::to_string(c[3]);
        window.accept();
        return window.result() == QDialog::Accepted;
    });
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(bothDisabled);
    EXPECT_EQ(broadcast, "127.255");
    EXPECT_EQ(controller, "127.1");
    EXPECT_EQ(frame->link().addresses().snapshot()->broadcastAddress, "127.0.0.255");
    EXPECT_EQ(folder.read("Zalto.txt"), "IP Address:\r\n127.0.0.1\r\nbcAddr:\r\n127.0.0.255\r\nComAddr:\r\n127.0.0.1\r\n");
}

TEST_F(VeldixFrame, TheBroadcastAddressTypedAtTheStartIsTakenAsTyped)
{
    // The start's own dialog opens with the keyboard in the broadcast address, its offered text
    // selected: "10.1.2.255" typed at once used to give 127.1.2.255.
    for (const std::string address : {"10.1.2.255", "192.168.1.5", "127.0.0.2", "1.2.3.4"}) {
        ui::testing::typeIntoNextModal(QString::fromStdString(address) + "\r");
        CMainFrame* frame = start(AddressDialogRun{});
        ASSERT_NE(frame, nullptr) << ::testing::PrintToString(log.lines());
        EXPECT_EQ(frame->link().addresses().snapshot()->broadcastAddress, address);
        EXPECT_EQ(folder.read("Zalto.txt"),
                  "IP Address:\r\n127.0.0.1\r\nbcAddr:\r\n" + address + "\r\nComAddr:\r\n127.0.0.1\r\n");
        app.reset();
        std::filesystem::remove(folder.file("Zalto.txt"));
    }
}

TEST_F(VeldixFrame, TheDialogRefusesABlankField)
{
    AddressDialog dlg;
    dlg.controller = {10, 0, 0, 1};
    dlg.broadcast = {10, 0, 0, 255};
    dlg.OnInitDialog("10.0.0.9");
    CBroadcastAddressDlg window(dlg, {}, log);
    window.broadcastEdit()->field(2)->clear();
    window.accept();
    EXPECT_NE(window.result(), QDialog::Accepted);
    EXPECT_EQ(log.lines(), std::vector<std::string>{"网段IP地址设置有误!"});
}

TEST_F(VeldixFrame, TheListShowsTheTableInItsColours)
{
    CMainFrame* frame = start();
    ASSERT_NE(frame, nullptr);
    frame->resize(1200, 600);
    CVELDIX_COM_W8DCSView* view = frame->view();
    ASSERT_EQ(view->rowCount(), 7);
    const std::vector<std::vector<std::string>> rows = {
        {"0", "AO", "S_AI", "Hoza->W8DCS", "AI_A", "AI", "1"},
        {"1", "DO", "S_DI", "Hoza->W8DCS", "DI_A", "DI", "1"},
        {"2", "AI", "S_AO", "W8DCS->Hoza", "AO_X", "AO", "3"},
        {"3", "DI", "S_DO", "W8DCS->Hoza", "DO_X", "DO", "1"},
        {"4", "AO", "S_SNAP", "Hoza->W8DCS", "抽点\\回退", "CMD_SNAP", "-1"},
    };
    for (std::size_t r = 0; r < rows.size(); ++r)
        for (std::size_t c = 0; c < rows[r].size(); ++c)
            EXPECT_EQ(view->item(static_cast<int>(r), static_cast<int>(c))->text().toStdString(), rows[r][c])
                << r << "," << c;
    for (int c = 0; c < kListColumns; ++c)
        EXPECT_EQ(view->horizontalHeaderItem(c)->text().toStdString(), kColumnHeaders[static_cast<std::size_t>(c)]);

    // Pixels of a render, taken beside the text near the left edge of column 1.
    view->clearSelection();
    view->setCurrentCell(-1, -1);
    const QImage picture = view->viewport()->grab().toImage();
    auto at = [&](int row) {
        const QRect cell = view->visualRect(view->model()->index(row, 1));
        return cell.topLeft() + QPoint(2, cell.height() / 2);
    };
    auto pixel = [&](int row) { return picture.pixelColor(at(row)).rgb(); };
    EXPECT_EQ(pixel(0), QColor(196, 196, 255).rgb()); // simulator to DCS, analog
    EXPECT_EQ(pixel(1), QColor(196, 255, 255).rgb());
    EXPECT_EQ(pixel(2), QColor(255, 196, 196).rgb());
    EXPECT_EQ(pixel(3), QColor(196, 255, 196).rgb());
    EXPECT_EQ(pixel(4), QColor(255, 255, 196).rgb()); // command word
    EXPECT_EQ(pixel(6), QColor(250, 250, 250).rgb()); // not bound
    view->selectRow(2);
    const QImage selected = view->viewport()->grab().toImage();
    EXPECT_EQ(selected.pixelColor(at(2)).rgb(), QColor(60, 0, 0).rgb());
}

TEST_F(VeldixFrame, FindSelectsTheFirstMatchAndF3TheNext)
{
    CMainFrame* frame = start();
    ASSERT_NE(frame, nullptr);
    frame->show();
    QComboBox* sim = frame->findBox(CMainFrame::kFindSimName);
    QComboBox* dcs = frame->findBox(CMainFrame::kFindDcsName);
    ASSERT_TRUE(sim && dcs);
    CVELDIX_COM_W8DCSView* view = frame->view();

    dcs->setEditText("");
    frame->OnFindEnter(CMainFrame::kFindDcsName);
    EXPECT_EQ(log.lines().back(), "请输入要查找的关键词!");
    // "S_AI" is the whole name of row 0 and a part of row 5's "S_AI2".
    sim->setEditText("S_AI");
    frame->OnFindEnter(CMainFrame::kFindSimName);
    EXPECT_EQ(view->currentRow(), 0);
    EXPECT_EQ(sim->itemText(0), "S_AI");
    const int simBox = CMainFrame::kFindSimName;
    frame->FindNextIn(simBox, false);
    EXPECT_EQ(view->currentRow(), 5);
    frame->FindNextIn(simBox, true);
    EXPECT_EQ(view->currentRow(), 0);

    // With no selection F3 looks at row 0 itself, Shift+F3 at the last row.
    view->clearSelection();
    frame->FindNextIn(simBox, false);
    EXPECT_EQ(view->currentRow(), 0);
    view->clearSelection();
    frame->FindNextIn(simBox, true);
    EXPECT_EQ(view->currentRow(), 5);

    log.clear();
    sim->setEditText("NOPE");
    frame->FindNextIn(simBox, false);
    EXPECT_TRUE(log.lines().empty()); // the simulator box says nothing
    frame->OnFindEnter(CMainFrame::kFindSimName);
    EXPECT_EQ(log.lines().back(), "找不到!");
    dcs->setEditText("NOPE");
    frame->FindNextIn(CMainFrame::kFindDcsName, false);
    EXPECT_EQ(log.lines().back(), "找不到该点!");

    // The history keeps ten texts, the latest on top.
    for (int i = 0; i < 12; ++i) {
        sim->setEditText(QString("T%1").arg(i));
        frame->OnFindEnter(CMainFrame::kFindSimName);
    }
    EXPECT_EQ(sim->count(), 10);
    EXPECT_EQ(sim->itemText(0), "T11");
}

TEST_F(VeldixFrame, TheCommunicationDialogKeeps500Lines)
{
    CMainFrame* frame = start();
    ASSERT_NE(frame, nullptr);
    frame->OnDPUCommand(3, 1); // the panel connected: the dialog shown, "数据收发开始。"
    ASSERT_NE(frame->commInfo(), nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return frame->commInfo()->list()->count() == 1; }));
    EXPECT_EQ(frame->commInfo()->list()->item(0)->text().toStdString(), "数据收发开始。");
    EXPECT_TRUE(frame->link().settings().ExchangeEnabled);
    // The log's 499 slots are handed over before they come round again.
    for (int i = 0; i < 520; ++i) {
        frame->link().messageLog().AddLogText("line " + std::to_string(i));
        if (i % 100 == 99)
            QCoreApplication::processEvents();
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return frame->commInfo()->list()->currentItem() &&
                                              frame->commInfo()->list()->currentItem()->text() == "line 519"; }));
    EXPECT_EQ(frame->commInfo()->list()->count(), 500);
    EXPECT_EQ(frame->commInfo()->list()->item(0)->text(), "line 20");
    // Closed, it only hides and misses what comes meanwhile.
    frame->commInfo()->close();
    EXPECT_FALSE(frame->commInfo()->isVisible());
    frame->link().messageLog().AddLogText("missed");
    QTest::qWait(50);
    EXPECT_EQ(frame->commInfo()->list()->count(), 500);
    frame->OnDPUCommand(3, -1);
    EXPECT_FALSE(frame->link().settings().ExchangeEnabled);
}

// Lines that come faster than the window turns are shown together: one update of the list per
// burst (the exchange tick and the commands wait behind no line), with the list's limit, order,
// texts and selection as line by line, also for a burst longer than the log's slots.
TEST_F(VeldixFrame, TheMessageListTakesABurstInOneUpdate)
{
    CMainFrame* frame = start();
    ASSERT_NE(frame, nullptr);
    frame->OnDPUCommand(3, 1);
    ASSERT_NE(frame->commInfo(), nullptr);
    QListWidget* list = frame->commInfo()->list();
    ASSERT_TRUE(QTest::qWaitFor([&] { return list->count() == 1; }));
    const auto log = [frame](const std::string& line) { frame->link().messageLog().AddLogText(line); };
    // 1 + 100 + 450 lines: the 51 oldest go; 1000 more: only the burst's last 500 stay.
    simulator::testing::ExpectBurstsShownInOneUpdate(
        *list, log, {{"甲", 100, 101, "数据收发开始。"}, {"乙", 450, 500, "甲50"}, {"丙", 1000, 500, "丙500"}});
}

// A controller's reply and damaged bytes, both on the reply port, come into the list as received:
// the reply as its GBK text, each byte that is no GBK character as a character of its own.
TEST_F(VeldixFrame, ReplyLinesReachTheListWithTheirTexts)
{
    CMainFrame* frame = start();
    ASSERT_NE(frame, nullptr);
    frame->OnDPUCommand(3, 1);
    QListWidget* list = frame->commInfo()->list();
    using namespace std::string_literals;
    const std::string block = "BEGIN"s + '\0' + "DPU3\xd5\xbe\xbf\xec\xd5\xd5" + '\0' + "\x81 ab\xff" + '\0' + "END" + '\0';
    TcpStream reply = TcpStream::connect({kLoopback, frame->link().sockets().replyPort()}, std::chrono::seconds(5));
    ASSERT_TRUE(reply.sendAll(asBytes(block)));
    ASSERT_TRUE(QTest::qWaitFor([&] { return list->count() == 3; }));
    EXPECT_EQ(list->item(0)->text().toStdString(), "数据收发开始。");
    EXPECT_EQ(list->item(1)->text().toStdString(), "DPU3站快照");
    EXPECT_EQ(list->item(2)->text(), QChar(0xF781) + QString(" ab") + QChar(0xF7FF));
    EXPECT_EQ(list->currentRow(), 2);
}

TEST_F(VeldixFrame, CommandStatesFollowTheExchange)
{
    CMainFrame* frame = start();
    ASSERT_NE(frame, nullptr);
    frame->UpdateCommandUI();
    const int whileStopped[] = {CMainFrame::kCommStart, CMainFrame::kPeriodFirst, CMainFrame::kPeriodFirst + 5,
                                CMainFrame::kStopReadingSim, CMainFrame::kStopPacking, CMainFrame::kStopReceiving};
    for (int id : whileStopped)
        EXPECT_TRUE(frame->action(id)->isEnabled()) << id;
    EXPECT_FALSE(frame->action(CMainFrame::kCommStop)->isEnabled());
    EXPECT_TRUE(frame->action(CMainFrame::kPeriodFirst + 1)->isChecked()); // 100 ms
    EXPECT_TRUE(frame->action(CMainFrame::kDeadBandFirst + 3)->isChecked()); // 0.0001
    EXPECT_TRUE(frame->action(CMainFrame::kSendAll)->isChecked());
    EXPECT_TRUE(frame->action(CMainFrame::kByIndex)->isChecked());
    EXPECT_TRUE(frame->action(32796)->isChecked()); // 1倍通信周期
    frame->action(CMainFrame::kCommStart)->trigger();
    for (int id : whileStopped)
        EXPECT_FALSE(frame->action(id)->isEnabled()) << id;
    EXPECT_TRUE(frame->action(CMainFrame::kCommStop)->isEnabled());
    EXPECT_TRUE(frame->action(CMainFrame::kResendAll)->isEnabled());
    frame->action(32800)->trigger();
    EXPECT_EQ(frame->link().settings().RefreshMultiple, 5);
    frame->action(CMainFrame::kCommStop)->trigger();
    EXPECT_TRUE(frame->action(CMainFrame::kCommStart)->isEnabled());
}

TEST_F(VeldixFrame, MenuTextsAndPanes)
{
    CMainFrame* frame = start();
    ASSERT_NE(frame, nullptr);
    const std::pair<int, const char*> texts[] = {
        {32771, "开始通讯"}, {32772, "停止通讯"}, {32773, "重发所有数据一次"}, {32775, "全部发送"},
        {32776, "列外报告"}, {32777, "0.1"}, {32781, "0.00001"}, {32782, "按点名通讯"}, {32783, "按索引号通讯"},
        {32786, "50ms"}, {32791, "500ms"}, {32809, "配置网段地址"}, {32796, "1倍通信周期"}, {32798, "2倍通信周期"},
        {32797, "3倍通信周期"}, {32801, "6倍通信周期"}, {32785, "显示收发DPU数据信息"},
        {32793, "停止读取Hoza数据"}, {32794, "停止打包和发包"}, {32795, "停止接包和解包"},
        {57601, "打开(&O)...\tCtrl+O"}, {57665, "退出(&X)"}, {57664, "关于 VELDIX_COM_W8DCS(&A)..."},
    };
    for (const auto& [id, text] : texts) {
        ASSERT_NE(frame->action(id), nullptr) << id;
        EXPECT_EQ(frame->action(id)->text().toStdString(), text) << id;
    }
    const int widths[] = {70, 100, 100, 130, 100, 70, 100, 100, 130, 100};
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(frame->statusPane(i)->width(), widths[i]) << i;
    EXPECT_NE(frame->statusPane(12), nullptr);
    EXPECT_EQ(frame->statusPane(13), nullptr);
    const int eight = frame->fontMetrics().horizontalAdvance(QString::fromUtf8("周")) * 8;
    EXPECT_EQ(frame->findBox(CMainFrame::kFindSimName)->width(), eight);
    EXPECT_EQ(frame->windowTitle().toStdString(), "VELDIX_COM_W8DCS");
    frame->OnSupervisionTick();
    EXPECT_EQ(frame->windowTitle().toStdString(), kOwnTitle);
}

TEST_F(VeldixFrame, ClosingWhileRunningLeavesNoThread)
{
    const int before = threadCount();
    CMainFrame* frame = start();
    ASSERT_NE(frame, nullptr);
    frame->show();
    frame->action(CMainFrame::kCommStart)->trigger();
    auto area = zemfi::ZemfiArea::open();
    area.setCommand(2, 3); // a snapshot: a send thread per command
    frame->OnSupervisionTick();
    ASSERT_TRUE(QTest::qWaitFor([&] { return frame->supervision().ownThreadRunning(); }));
    // Packing, receive, network state, acceptor.
    EXPECT_TRUE(QTest::qWaitFor([&] { return threadCount() > before + 2; }, 5000)) << threadCount() << " " << before;
    frame->close();
    EXPECT_FALSE(frame->supervision().ownThreadRunning());
    EXPECT_FALSE(frame->link().exchange().ExchangeRunning());
    app.reset();
    ASSERT_TRUE(QTest::qWaitFor([&] { return threadCount() <= before; }, 5000)) << threadCount() << " " << before;
}

} // namespace
} // namespace dcs::veldix
