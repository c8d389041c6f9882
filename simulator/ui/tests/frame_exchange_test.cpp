// The main frame's exchange, settings, message, legend and address parts through their widgets:
// start and stop with the edit state, the message list and the value column; a start refused by
// eleven check errors; the settings' check marks while running; dialog 134's lines; the colour
// legend (dialog 133); the address settings (dialog 135) during a running exchange; the simulator
// host's registered messages.
#include "platform/process/testing/held_stop_signal.h"
#include "platform/file/file.h"
#include "platform/ipc/window_socket.h"
#include "simulator/frame/frame_commands.h"
#include "simulator/ui/broadcast_address_dialog.h"
#include "simulator/ui/colour_legend_dlg.h"
#include "simulator/ui/comm_info_dlg.h"
#include "simulator/ui/data_relation_view.h"
#include "simulator/ui/tests/frame_fixture.h"

#include "platform/net/net.h"
#include "platform/shm/shared_cell.h"
#include "platform/ui/ip_address_edit.h"
#include "platform/ui/orderly_stop.h"
#include "platform/ui/testing/list_lines.h"
#include "simulator/exchange/exchange_receiver.h"
#include "simulator/messages/qt/testing/message_list_bursts.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QListWidget>
#include <QPushButton>

#include <csignal>
#include <thread>
#include <unistd.h>

namespace dcs::simulator {
namespace {

using testing::FrameFixture;
using namespace std::chrono_literals;

class FrameExchangeTest : public FrameFixture {
protected:
    void SetUp() override
    {
        start();
        session->hooks().openFile = [this](const std::filesystem::path& p) { opened.push_back(p); };
    }
    QStringList messages()
    {
        QStringList lines;
        if (CCommInfoDlg* d = frame->commInfoDialog())
            for (int i = 0; i < d->list()->count(); ++i)
                lines << d->list()->item(i)->text();
        return lines;
    }
    bool waitForMessage(const QString& line)
    {
        return QTest::qWaitFor([&] { return messages().contains(line); }, 10000);
    }
    // As the simulator host writes it, one whole value, while the exchange's timer thread reads it.
    void setAnalog(std::int32_t index, double value)
    {
        auto area = app.simulator().area(SimulatorMemory::AnalogValues);
        ASSERT_GE(area.size(), (static_cast<std::size_t>(index) + 1) * sizeof(double));
        storeSharedCell(area, static_cast<std::size_t>(index), value);
    }
    bool checked(int id)
    {
        frame->UpdateCommandUI();
        return frame->Action(id)->isChecked();
    }
    bool enabled(int id)
    {
        frame->UpdateCommandUI();
        return frame->Action(id)->isEnabled();
    }

    std::vector<std::filesystem::path> opened;
};

TEST_F(FrameExchangeTest, StartShowsTheMessagesLocksTheEditStateAndFollowsTheValues)
{
    link(10, 'a', "FW_FLOW", 1, 'A', "FW_FLOW");
    link(50, 'A', "VALVE", 3, 'A', "VALVE_POS");
    frame->editStateBox()->setCurrentIndex(1); // "修改"
    setAnalog(1, 12.25);
    trigger(cmd::kStartExchange);
    ASSERT_TRUE(session->exchangeRunning());
    ASSERT_TRUE(frame->commInfoDialog());
    EXPECT_TRUE(frame->commInfoDialog()->isVisible());
    EXPECT_EQ(frame->commInfoDialog()->windowTitle(), "通信信息显示");
    EXPECT_TRUE(waitForMessage("数据收发开始。"));
    EXPECT_EQ(frame->editStateBox()->currentText(), "只读");
    EXPECT_FALSE(frame->editStateBox()->isEnabled());
    EXPECT_TRUE(frame->valueTimer().isActive());

    RelationList& relations = session->editing().relations();
    const auto rowOf = [&relations](const std::string& sim) {
        for (int r = 0; r < relations.size(); ++r)
            if (relations.text(r, RelationList::SimName) == sim)
                return r;
        return -1;
    };
    EXPECT_TRUE(QTest::qWaitFor([&] { return relations.text(rowOf("FW_FLOW"), RelationList::Value) == "12.250"; }, 10000));
    setAnalog(1, -3.5);
    EXPECT_TRUE(QTest::qWaitFor([&] { return relations.text(rowOf("FW_FLOW"), RelationList::Value) == "-3.500"; }, 10000));
    EXPECT_EQ(relations.text(rowOf("VALVE_POS"), RelationList::Value), "0.000") << "no value received yet";

    // With dynamic refresh off the column stands still.
    trigger(ExchangeSettings::DynamicRefresh);
    setAnalog(1, 7);
    QTest::qWait(3 * session->settings().periodMs.load());
    EXPECT_EQ(relations.text(rowOf("FW_FLOW"), RelationList::Value), "-3.500");
    trigger(ExchangeSettings::DynamicRefresh);

    trigger(cmd::kStopExchange);
    EXPECT_FALSE(session->exchangeRunning());
    EXPECT_FALSE(frame->valueTimer().isActive());
    EXPECT_EQ(frame->editStateBox()->currentText(), "修改");
    EXPECT_TRUE(frame->editStateBox()->isEnabled());
    EXPECT_TRUE(waitForMessage("停止数据收发。"));
}

TEST_F(FrameExchangeTest, ElevenCheckErrorsAskAndDoNotStart)
{
    for (int i = 0; i < 11; ++i) {
        auto r = std::make_shared<CRelationshipItem>();
        r->m_cDcsKind = 'a';
        r->m_nDcsNumber = 900 + i; // a DCS point the database does not hold: one error each
        r->m_strDcsName = "GONE" + std::to_string(i);
        r->m_cDirection = '>';
        r->m_cSimType = 'A';
        r->m_nSimIndex = 1;
        r->m_strSimName = "FW_FLOW";
        session->doc().m_listRelation.AddTail(r);
    }
    log.setDefaultAnswer(Answer::Yes);
    trigger(cmd::kStartExchange);
    EXPECT_FALSE(session->exchangeRunning());
    EXPECT_EQ(log.texts(), std::vector<std::string>{"检测发现 11 个错误，是否查看错误信息？"});
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].filename(), "检测错误记录.txt");
    EXPECT_FALSE(frame->valueTimer().isActive());
    EXPECT_TRUE(frame->editStateBox()->isEnabled());
}

TEST_F(FrameExchangeTest, SettingsWhileRunning)
{
    link(10, 'a', "FW_FLOW", 1, 'A', "FW_FLOW");
    trigger(ExchangeSettings::ExceptionReport);
    trigger(ExchangeSettings::Period500);
    EXPECT_TRUE(checked(ExchangeSettings::ExceptionReport));
    EXPECT_TRUE(checked(ExchangeSettings::Period500));
    trigger(cmd::kStartExchange);
    ASSERT_TRUE(session->exchangeRunning());

    ASSERT_TRUE(QTest::qWaitFor([&] { return session->settings().tickCounter.load() >= 1; }, 10000));
    if (session->settings().tickCounter.load() < 3) {
        EXPECT_TRUE(checked(ExchangeSettings::SendAll)) << "the first ticks send every value";
        EXPECT_FALSE(checked(ExchangeSettings::ExceptionReport));
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return session->settings().tickCounter.load() >= 5; }, 20000));
    EXPECT_TRUE(checked(ExchangeSettings::ExceptionReport)) << "then the send mode again";

    for (int id = ExchangeSettings::Period50; id <= ExchangeSettings::Period500; ++id)
        EXPECT_FALSE(enabled(id)) << id << " the period is greyed while running";
    trigger(ExchangeSettings::DeadBand01);
    EXPECT_EQ(session->settings().deadBand.load(), 0.1) << "the dead band acts at once";
    EXPECT_TRUE(checked(ExchangeSettings::DeadBand01));
    EXPECT_FALSE(checked(ExchangeSettings::DeadBand0001));
    trigger(ExchangeSettings::SendAll);
    EXPECT_EQ(session->settings().sendAll.load(), 1) << "the send mode acts at once";

    trigger(cmd::kStopExchange);
    for (int id = ExchangeSettings::Period50; id <= ExchangeSettings::Period500; ++id)
        EXPECT_TRUE(enabled(id)) << id;
}

TEST_F(FrameExchangeTest, MessageListKeeps500LinesAndDropsWhatComesWhileHidden)
{
    trigger(cmd::kStartExchange);
    ASSERT_TRUE(waitForMessage("数据收发开始。"));
    ASSERT_TRUE(waitForMessage("收包线程启动")); // the threads have said what they say at a start
    CommMessageRing& ring = session->ring();
    const int before = static_cast<int>(messages().size());
    for (int i = 1; i <= 500 - before; ++i)
        ring.PostCommMessage("line " + std::to_string(i));
    const QString last = QString("line %1").arg(500 - before);
    ASSERT_TRUE(waitForMessage(last));
    ASSERT_EQ(messages().size(), 500);
    const QString second = messages().at(1);
    ring.PostCommMessage(std::string(250, 'x'));
    ASSERT_TRUE(QTest::qWaitFor([&] { return messages().last().startsWith("xxx"); }, 10000));
    EXPECT_EQ(messages().size(), 500);
    EXPECT_EQ(messages().first(), second) << "the 501st line removes the first";
    EXPECT_EQ(messages().last(), QString(199, 'x')) << "a long line is cut to 199 bytes";
    EXPECT_EQ(frame->commInfoDialog()->list()->currentRow(), 499) << "the new line is selected";

    trigger(cmd::kToggleCommInfo);
    EXPECT_FALSE(frame->commInfoDialog()->isVisible());
    ring.PostCommMessage("while hidden");
    QApplication::processEvents();
    trigger(cmd::kToggleCommInfo);
    EXPECT_TRUE(frame->commInfoDialog()->isVisible());
    trigger(ExchangeSettings::DynamicRefresh);
    ring.PostCommMessage("while refresh is off");
    trigger(ExchangeSettings::DynamicRefresh);
    ring.PostCommMessage("after");
    ASSERT_TRUE(waitForMessage("after"));
    EXPECT_FALSE(messages().contains("while hidden"));
    EXPECT_FALSE(messages().contains("while refresh is off"));

    frame->commInfoDialog()->close();
    EXPECT_FALSE(frame->commInfoDialog()->isVisible()) << "closing hides the list";
    trigger(cmd::kStopExchange);
    frame->UpdateCommandUI();
    EXPECT_FALSE(frame->Action(cmd::kToggleCommInfo)->isEnabled());
}

// Lines that come faster than the window turns (a flood of replies or refused datagrams) are shown
// together, each with the text it was posted with, also when more come than the ring has slots:
// the list's limit, order and selection as line by line, in one update of the list per burst.
TEST_F(FrameExchangeTest, TheMessageListTakesABurstInOneUpdate)
{
    ASSERT_TRUE(session->ring().PostCommMessage("起")); // the first line makes the dialog
    ASSERT_TRUE(QTest::qWaitFor([&] { return frame->commInfoDialog() && messages() == QStringList{"起"}; }));
    const auto post = [this](const std::string& line) { session->ring().PostCommMessage(line); };
    // 1 + 100 + 450 lines: the 51 oldest go; 1000 more: only the burst's last 500 stay.
    testing::ExpectBurstsShownInOneUpdate(*frame->commInfoDialog()->list(), post,
                                          {{"甲", 100, 101, "起"}, {"乙", 450, 500, "甲50"}, {"丙", 1000, 500, "丙500"}});
}

// A long line can be read whole when shorter ones come after it.
TEST_F(FrameExchangeTest, MessageListShowsALongLineWholeAfterShorterOnes)
{
    trigger(cmd::kStartExchange);
    ASSERT_TRUE(waitForMessage("收包线程启动"));
    const QString longLine = QString::fromUtf8(kWrongEndWordText) + " … and 1234 more like it from 127.0.0.1";
    session->ring().PostCommMessage(longLine.toStdString());
    session->ring().PostCommMessage("短");
    ASSERT_TRUE(waitForMessage("短"));
    QListWidget& list = *frame->commInfoDialog()->list();
    const auto row = static_cast<int>(messages().indexOf(longLine));
    ASSERT_GT(list.sizeHintForIndex(list.model()->index(row, 0)).width(), list.viewport()->width())
        << "the line is longer than the list is wide";
    EXPECT_TRUE(ui::testing::lineReadableWhole(list, row));
}

TEST_F(FrameExchangeTest, ABurstOfBadDatagramsLeavesTheWindowAnsweringAndAStopEndsItInSeconds)
{
    app.addresses().update([](ControllerAddresses& a) { a.peerAddress = "127.0.0.1"; }); // the controllers' host
    trigger(cmd::kStartExchange);
    ASSERT_TRUE(waitForMessage("收包线程启动"));
    // A controller's datagram whose end word is wrong (1425): its line comes at most once a second.
    const Bytes bad = {0xFE, 0x1D, 0x01, 0x00, 0x02, 0x00, 0x00, 0x00, 0x91, 0x05};
    const QString said = QString::fromUtf8(kWrongEndWordText);
    auto sender = UdpSocket::sender();
    const auto burst = [&] {
        for (int i = 1; i <= 10000; ++i) {
            sender.sendTo({kLoopback, session->exchange().receivePort()}, bad);
            if (i % 100 == 0)
                std::this_thread::sleep_for(1ms); // the receive thread keeps up; few are lost
        }
    };
    // How long the event loop takes until `done` holds (a single pass may take longer than the
    // bound, so the time is taken, not only the waiting given up).
    const auto secondsUntil = [](const std::function<bool()>& done) {
        QElapsedTimer clock;
        clock.start();
        return QTest::qWaitFor(done, 60000) ? static_cast<double>(clock.elapsed()) / 1000.0 : 1e9;
    };

    // The burst leaves its first line and, once the second has passed, one with the count of the
    // others, the last selected: the lines before it stay in the list.
    const QStringList before = messages();
    burst();
    const auto counted = [&] {
        const QString last = messages().last();
        return last.startsWith(said + " … and ") && last.endsWith(" more like it from 127.0.0.1");
    };
    EXPECT_LT(secondsUntil(counted), 10.0) << "the list did not count the burst within 10 s";
    const QStringList after = messages();
    EXPECT_EQ(after.mid(0, before.size()), before);
    EXPECT_EQ(after.value(before.size()), said + " from 127.0.0.1");
    EXPECT_LE(after.size() - before.size(), 12) << after.join('\n').toStdString();
    EXPECT_EQ(frame->commInfoDialog()->list()->currentRow(), after.size() - 1);

    // A stop signal right after another burst closes the window within seconds.
    const dcs::processtest::SavedStopSignals savedStopSignals; // given back for the tests after this one
    dcs::ui::holdStopSignals(); // as Nexlo's main does first
    const auto stop = dcs::ui::installOrderlyStop([this](int) { frame->closeWithoutQuestions(); });
    burst();
    ASSERT_EQ(::kill(::getpid(), SIGTERM), 0);
    EXPECT_LT(secondsUntil([&] { return !frame->isVisible(); }), 10.0)
        << "the window was still open 10 s after the stop signal";
    EXPECT_FALSE(session->exchangeRunning());
}

TEST_F(FrameExchangeTest, ColourLegendStoresRowsZeroToFifteen)
{
    CNexloDoc& doc = session->doc();
    const COLORREF before3 = doc.m_colors[3];
    const COLORREF invalid = doc.m_crInvalid;
    doc.SetModifiedFlag(false);
    std::vector<COLORREF> offered;
    frame->setColourChooser([&offered](COLORREF initial, QWidget*) -> std::optional<COLORREF> {
        offered.push_back(initial);
        return RGB(1, 2, 3 + static_cast<int>(offered.size()));
    });
    testing::whenModalShown<CColourLegendDlg>([](CColourLegendDlg* d) {
        const ColourLegend::Layout l = ColourLegend::layout(d->client());
        for (int row : {3, 16}) {
            const LegendRect c = l.colourRect(row);
            QTest::mouseClick(d, Qt::LeftButton, {}, QPoint((c.left + c.right) / 2, (c.top + c.bottom) / 2));
        }
        // Left of the divider nothing opens.
        const LegendRect t = l.textRect(5);
        QTest::mouseClick(d, Qt::LeftButton, {}, QPoint((t.left + t.right) / 2, (t.top + t.bottom) / 2));
        d->findChild<QPushButton*>("ok")->click();
    });
    trigger(cmd::kColourLegend);
    ASSERT_EQ(offered.size(), 2u);
    EXPECT_EQ(offered[0], before3) << "the chooser opens at the clicked colour";
    EXPECT_EQ(offered[1], invalid);
    EXPECT_EQ(doc.m_colors[3], RGB(1, 2, 4));
    EXPECT_EQ(doc.m_crInvalid, invalid) << "a change of row 16 is not kept";
    EXPECT_TRUE(doc.IsModified());

    doc.SetModifiedFlag(false);
    testing::whenModalShown<CColourLegendDlg>([](CColourLegendDlg* d) { d->findChild<QPushButton*>("cancel")->click(); });
    trigger(cmd::kColourLegend);
    EXPECT_FALSE(doc.IsModified());
}

TEST_F(FrameExchangeTest, AddressSettingsDuringTheExchangeSetThePeerAndWriteZalto)
{
    link(10, 'a', "FW_FLOW", 1, 'A', "FW_FLOW");
    trigger(cmd::kStartExchange);
    ASSERT_TRUE(session->exchangeRunning());
    testing::whenModalShown<BroadcastAddressDialog>([](BroadcastAddressDialog* d) {
        d->controllerEdit()->setOctets({127, 0, 0, 1});
        d->broadcastEdit()->setOctets({127, 0, 0, 255});
        d->accept();
    });
    trigger(cmd::kConfigureAddresses);
    const auto a = app.addresses().snapshot();
    EXPECT_EQ(a->peerAddress, "127.0.0.255");
    EXPECT_EQ(a->broadcastAddress, "127.0.0.255");
    EXPECT_EQ(a->networkPrefix, "127.0.0.");
    const std::string expected = "IP Address:\r\n127.0.0.1\r\nbcAddr:\r\n127.0.0.255\r\nComAddr:\r\n127.0.0.1\r\n";
    const Bytes bytes = readFile(project.home() / "Zalto.txt");
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), expected);
    EXPECT_TRUE(session->exchangeRunning()) << "the exchange goes on with the new peer";
    trigger(cmd::kStopExchange);
}

TEST_F(FrameExchangeTest, RegisteredMessagesOfTheSimulatorHostReachTheInstructorCommands)
{
    trigger(cmd::kStartExchange); // the message list is shown
    ASSERT_TRUE(waitForMessage("数据收发开始。"));
    ASSERT_TRUE(ipc::postMessage(CMainFrame::kWindowClass, {"InitReadWrite", 1, 3, {}}));
    EXPECT_TRUE(waitForMessage("收到Hoza发送过来的存3组初始条件指令."));
    // Every station is offline here.
    EXPECT_TRUE(waitForMessage("1站离线IRW命令下发失败!"));
    ASSERT_TRUE(ipc::postMessage(CMainFrame::kWindowClass, {"SnapShot", 1, 2, {}}));
    EXPECT_TRUE(waitForMessage("收到Hoza发送过来的2组回退指令."));
    ASSERT_TRUE(ipc::postMessage(CMainFrame::kWindowClass, {"NSGetData", 0, 0, {}}));
    ASSERT_TRUE(ipc::postMessage(CMainFrame::kWindowClass, {"ModalDriver", 1, 0, {}}));
    ASSERT_TRUE(ipc::postMessage(CMainFrame::kWindowClass, {"Alarm", 0, 0, {}}));
    session->ring().PostCommMessage("mark");
    ASSERT_TRUE(waitForMessage("mark"));
    EXPECT_FALSE(messages().contains("收到Hoza发送过来的运行指令.")) << "no station online: ModalDriver is ignored";
    trigger(cmd::kStopExchange);
}

} // namespace
} // namespace dcs::simulator
