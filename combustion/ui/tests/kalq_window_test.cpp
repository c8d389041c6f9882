// Kalq's main window offscreen: its menu, tool bar and status bar, the readings of the shared area
// computed and handed to the launcher, the two pages, and the shared area that cannot be had.
#include "combustion/core/kalq_texts.h"
#include "combustion/testing/launcher_endpoint.h"
#include "kalq_fixture.h"
#include "platform/draw/recording_context.h"
#include "protocol/guidance_results.h"

#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTest>
#include <QToolButton>

#include <algorithm>
#include <filesystem>

using namespace dcs;
using namespace dcs::combustion;
using namespace dcs::kalqtest;
using namespace std::chrono_literals;

namespace {

class KalqWindowTest : public KalqFixture {};

// Tells whether a recorded drawing call begins with `prefix`. The match is anchored at the start,
// so a test names the text and its position and leaves the rest of the call open.
bool hasText(const RecordingContext& dc, const std::string& prefix)
{
    return std::any_of(dc.calls.begin(), dc.calls.end(),
                       [&](const RecordingContext::Call& c) { return c.text.rfind(prefix, 0) == 0; });
}

TEST_F(KalqWindowTest, MenuToolBarAndStatusBar)
{
    start();
    EXPECT_EQ(frame().windowTitle().toStdString(), "KALQ-[锅炉燃烧优化指导系统]");
    EXPECT_TRUE(frame().isVisible());

    // The menu as the user reads it: popups, items, their commands and whether they can be chosen.
    struct Item {
        // The label in full: the ampersand marks the access key, and a tab parts the text from the
        // shortcut shown beside it.
        std::string text;
        int id;
        bool enabled;
    };
    // The commands stand here as plain numbers, not as the cmd constants, so that a constant
    // changed by mistake fails the test.
    const std::vector<std::pair<std::string, std::vector<Item>>> menu = {
        {"系统(&S)",
         {{"修改密码", 32775, false},
          {"参数设定", 32776, false},
          {"打印(&P)...\tCtrl+P", 57607, true},
          {"打印预览(&V)", 57609, true},
          {"打印设置(&R)...", 57606, true},
          {"退出(&X)", 57665, true}}},
        {"窗口(&W)", {{"实时风粉图", 32773, true}, {"参 数 显 示", 32774, true}}},
        {"查看(&V)", {{"工具栏(&T)", 59392, true}, {"状态栏(&S)", 59393, true}}},
        {"帮助(&H)", {{"关于 Kalq(&A)...", 57664, true}}},
    };
    const QList<QAction*> popups = frame().menuBar()->actions();
    // The sizes are asserted, not just expected, because the loops below index both lists by the
    // same position.
    ASSERT_EQ(popups.size(), static_cast<qsizetype>(menu.size()));
    for (std::size_t p = 0; p < menu.size(); ++p) {
        EXPECT_EQ(popups[static_cast<qsizetype>(p)]->text().toStdString(), menu[p].first);
        const QList<QAction*> items = popups[static_cast<qsizetype>(p)]->menu()->actions();
        ASSERT_EQ(items.size(), static_cast<qsizetype>(menu[p].second.size())) << menu[p].first;
        for (qsizetype i = 0; i < items.size(); ++i) {
            const Item& want = menu[p].second[static_cast<std::size_t>(i)];
            EXPECT_EQ(items[i]->text().toStdString(), want.text);
            // Each action carries its command number as its data.
            EXPECT_EQ(items[i]->data().toInt(), want.id) << want.text;
            EXPECT_EQ(items[i]->isEnabled(), want.enabled) << want.text;
        }
    }
    // The label's "Ctrl+P" is only text; the key works through the action's own shortcut, which is
    // checked separately.
    EXPECT_EQ(frame().Action(cmd::kPrint)->shortcut(), QKeySequence("Ctrl+P"));

    // The flat tool bar: 24 x 24 buttons, chart, table, a separator, print, about; dockable anywhere.
    QToolBar* bar = frame().ToolBar();
    EXPECT_EQ(bar->iconSize(), QSize(24, 24));
    EXPECT_EQ(bar->allowedAreas(), Qt::AllToolBarAreas);
    const QList<QAction*> buttons = bar->actions();
    ASSERT_EQ(buttons.size(), 5);
    // Pointers are compared: the button has to be the very action that Action() returns, so that
    // its check mark and enabled state cannot differ from the command's.
    EXPECT_EQ(buttons[0], frame().Action(cmd::kChartPage));
    EXPECT_EQ(buttons[1], frame().Action(cmd::kParameterPage));
    EXPECT_TRUE(buttons[2]->isSeparator());
    EXPECT_EQ(buttons[3], frame().Action(cmd::kPrint));
    EXPECT_EQ(buttons[4], frame().Action(cmd::kAbout));

    EXPECT_EQ(frame().statusBar()->currentMessage().toStdString(), "就绪");
    for (const char* pane : {"indicatorCAP", "indicatorNUM", "indicatorSCRL"})
        EXPECT_TRUE(frame().statusBar()->findChild<QLabel*>(pane)) << pane;

    // The bars are shown and hidden by their commands, with the check mark following.
    frame().Action(cmd::kViewToolBar)->trigger();
    EXPECT_FALSE(bar->isVisible());
    EXPECT_FALSE(frame().Action(cmd::kViewToolBar)->isChecked());
    frame().Action(cmd::kViewStatusBar)->trigger();
    EXPECT_FALSE(frame().statusBar()->isVisible());
    frame().Action(cmd::kViewToolBar)->trigger();
    EXPECT_TRUE(bar->isVisible());
    EXPECT_TRUE(frame().Action(cmd::kViewToolBar)->isChecked());

    // Milliseconds: the tick that computes the readings comes twice a second, the one that sends
    // the results once a second, and the restart tick once a minute. The other tests call OnTimer
    // themselves and do not wait for these.
    EXPECT_EQ(view().Timer(1).interval(), 500);
    EXPECT_EQ(view().Timer(2).interval(), 1000);
    EXPECT_EQ(frame().RestartTimer().interval(), 60000);
}

TEST_F(KalqWindowTest, TheDisabledItemsCannotBeChosen)
{
    start();
    QMenu* system = frame().menuBar()->actions()[0]->menu();
    // popup() returns at once, where exec() would block the test. The menu must be on screen
    // before the click, since the click is aimed at the item's place in it.
    system->popup(frame().mapToGlobal(QPoint(0, 0)));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(system));
    for (int id : {cmd::kChangePassword, cmd::kParameterSettings}) {
        QAction* item = frame().Action(id);
        QSignalSpy triggered(item, &QAction::triggered);
        QTest::mouseClick(system, Qt::LeftButton, {}, system->actionGeometry(item).center());
        EXPECT_EQ(triggered.count(), 0) << id;
        // Triggering from code is the second way in; a disabled action emits nothing here either.
        item->trigger();
        EXPECT_EQ(triggered.count(), 0) << id;
    }
    system->close();
}

TEST_F(KalqWindowTest, HandReadingsAreComputedShownAndSentToTheLauncher)
{
    start();
    // The endpoint has to exist before the sending tick, or there is nobody to receive the record.
    kalqtest::LauncherEndpoint launcher;
    WriteReadings(HandReadings());
    // Tick 1 reads the area and computes, tick 2 sends what was computed; the readings must
    // therefore be written before the first and the ticks kept in this order.
    view().OnTimer(1);
    EXPECT_NEAR(view().Outputs().V[0], 27.005, 1e-3);
    EXPECT_NEAR(view().Outputs().C[0], 0.4790, 1e-3);
    EXPECT_NEAR(view().Outputs().V[7], 35.472, 1e-3);
    EXPECT_NEAR(view().Outputs().C[7], 0.4256, 1e-3);

    view().OnTimer(2);
    const auto m = launcher.next(5s);
    ASSERT_TRUE(m);
    ASSERT_TRUE(ipc::isCopyData(*m, ipc::copyDataTag("KR77")));
    const auto record = protocol::decodeGuidanceResults(m->data);
    ASSERT_TRUE(record.ok());
    // Exact equality holds because the record carries the outputs narrowed to float, and the test
    // narrows them the same way. The tolerant checks below compare with the hand-computed values
    // instead.
    EXPECT_EQ(record->velocity[0], static_cast<float>(view().Outputs().V[0]));
    EXPECT_EQ(record->concentration[7], static_cast<float>(view().Outputs().C[7]));
    EXPECT_NEAR(record->velocity[7], 35.472f, 1e-3);
    EXPECT_NEAR(record->concentration[0], 0.4790f, 1e-3);

    // Page 1 shows the temperatures as read, not as limited for the computation.
    view().OnParameterPage();
    RecordingContext dc;
    view().OnDraw(dc, false);
    EXPECT_TRUE(hasText(dc, "text  205 @2053,757"));
    EXPECT_TRUE(hasText(dc, "text  150 @2053,990"));
    // The velocity 35.472 is drawn with one decimal, as 35.5.
    EXPECT_TRUE(hasText(dc, "text 35.5 @2053,1456"));
}

TEST_F(KalqWindowTest, TheLauncherIsReachedTheSecondAfterItAppears)
{
    start();
    view().OnTimer(1);
    // Called directly to see its result, which the timer call does not give.
    EXPECT_FALSE(view().SendResultsToLauncher()) << "no launcher: nothing sent";
    EXPECT_TRUE(log.shown.empty()) << "and nothing said";
    kalqtest::LauncherEndpoint launcher;
    view().OnTimer(2);
    const auto m = launcher.next(5s);
    ASSERT_TRUE(m);
    // The area is open but holds no readings, so a record does go out: 32 floats of 4 bytes make
    // the 128 zero bytes.
    EXPECT_EQ(m->data, Bytes(128, 0)) << "all readings zero: 32 zeros";
}

TEST_F(KalqWindowTest, PagesSwitchByTheToolBarWithTheirCheckMarks)
{
    start();
    EXPECT_EQ(view().Page(), GuidancePage::Chart);
    EXPECT_TRUE(frame().Action(cmd::kChartPage)->isChecked());
    // The page is changed once by a real click on the button and once by triggering the action, so
    // both the button's wiring and the command are covered.
    auto* button = qobject_cast<QToolButton*>(frame().ToolBar()->widgetForAction(frame().Action(cmd::kParameterPage)));
    ASSERT_TRUE(button);
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(view().Page(), GuidancePage::Parameters);
    EXPECT_TRUE(frame().Action(cmd::kParameterPage)->isChecked());
    EXPECT_FALSE(frame().Action(cmd::kChartPage)->isChecked());
    frame().Action(cmd::kChartPage)->trigger();
    EXPECT_EQ(view().Page(), GuidancePage::Chart);
    EXPECT_TRUE(frame().Action(cmd::kChartPage)->isChecked());
    EXPECT_FALSE(frame().Action(cmd::kParameterPage)->isChecked());
}

TEST_F(KalqWindowTest, WithoutTheAreaOneMessageNoRecordAndZeros)
{
    // On Linux a shared memory object appears as a file under /dev/shm. A directory of the same
    // name keeps the object from being opened, and it must be there before start(), which makes
    // the first attempt.
    const std::filesystem::path blocker = "/dev/shm" + SharedMemory::objectName(kGuidanceAreaName);
    std::filesystem::create_directory(blocker);
    start();
    kalqtest::LauncherEndpoint launcher;
    // Asserted because the next line reads the first entry.
    ASSERT_EQ(log.shown.size(), 1u);
    EXPECT_EQ(log.shown[0].text.rfind("不能建立共享内存DDEOName，风粉数据无法读取！", 0), 0u) << log.shown[0].text;
    // Three rounds of both ticks show that the lasting failure neither repeats the message nor
    // lets a record out.
    for (int tick = 0; tick < 3; ++tick) {
        view().OnTimer(1);
        view().OnTimer(2);
    }
    EXPECT_FALSE(launcher.pending()) << "no zeros passed off as results";
    EXPECT_EQ(log.shown.size(), 1u) << "said once";
    EXPECT_EQ(view().Outputs().V[0], 0);

    // Once the area can be had, the next second takes it and the record goes again.
    std::filesystem::remove(blocker);
    // The sending tick is the one that tries the area again. Only after it are readings written,
    // then computed by tick 1 and sent by the next tick 2.
    view().OnTimer(2);
    EXPECT_TRUE(view().AreaOpen());
    WriteReadings(HandReadings());
    view().OnTimer(1);
    view().OnTimer(2);
    const auto m = launcher.next(5s);
    ASSERT_TRUE(m);
    // Getting the area back adds no message of its own.
    EXPECT_EQ(log.shown.size(), 1u);
}

TEST_F(KalqWindowTest, TheViewPaintsThePageOnScreen)
{
    start();
    WriteReadings(HandReadings());
    view().OnTimer(1);
    frame().resize(1000, 700);
    view().OnTimer(2);
    const QImage shot = view().grab().toImage();
    // Pipe 0's velocity bar in green below the top band's limit, white above it.
    const int W = view().width(), H = view().height();
    // The bar starts a ninth of the width in and stands on the line at a third of the height; 150
    // units would fill the whole height. In a view of 900 x 600, 27.005 gives 108 pixels: left
    // 100, bottom 200, top 92.
    const int left = W / 9, bottom = H / 3;
    const int top = bottom - static_cast<int>(H * view().Outputs().V[0] * (1.0 / 150));
    // Sampled 5 pixels inside the left edge and halfway up, clear of the bar's borders; the next
    // sample lies 20 pixels above its top.
    EXPECT_EQ(shot.pixelColor(left + 5, (top + bottom) / 2), QColor(20, 150, 80));
    EXPECT_EQ(shot.pixelColor(left + 5, top - 20), QColor(Qt::white));
}

} // namespace
