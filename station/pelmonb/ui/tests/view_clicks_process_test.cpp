// A held "MAO" button in PelmonB's picture view, clicked through the widget, against a listener in
// the place of the station's controller on loopback: the press sends the step frame and its "HAO"
// frame, timer 3 repeats the whole press about every 500 ms while the button is held (its command
// code box shown each time), and the release sends the "HAO" frame alone; nothing follows it.
#include "graphics/model/type_codes.h"
#include "station/commands/tests/loopback_listener.h"
#include "station/commands/tests/road_fakes.h"
#include "station/pelmonb/objects/qv_button.h"
#include "station/pelmonb/ui/testing/pelmonb_view_fixture.h"
#include "station/ui/testing/modal_script.h"

#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>

using namespace std::chrono_literals;

namespace dcs::station::pelmonb {
namespace {

using commands::testing::HoldEndFrame;
using commands::testing::Listener;
using commands::testing::StepFrame;

TEST(ViewHeldButton, RepeatsEveryHalfSecondAndTheReleaseSendsTheSecondFrame)
{
    test::PelmonViewFixture f;
    auto& tables = f.station.state.tables;
    tables.baseAddress = "127.0.0.0";
    tables.networkAOctet = 0;
    tables.networkBOctet = 1;
    auto& record = tables.statusRecords[3];
    record.online = 1;
    record.addressNumber = 3;
    record.networkAUp = 1;
    f.station.CurrentUserRights = 3;
    f.station.currentUser = "op";
    f.station.historyStationAddress = "127.0.0.1";
    Listener controller("127.0.0.3", 6303);

    const Bytes step = StepFrame("MAO", 3, 0, 15, 1, 2);
    const Bytes hao = HoldEndFrame("HAO", 3, 0, 15);
    auto button = std::make_shared<CQVButton>();
    button->typeCode = graphics::type_code::CQVButton;
    button->shapeRect = button->position = {100, 100, 300, 200};
    button->actionKind = graphics::action::Command;
    button->command.code = "MAO";
    button->command.text = "MAO +1 +2";
    std::copy(step.begin(), step.end(), button->command.command.begin());
    button->command.commandLength = static_cast<int>(step.size());
    std::copy(hao.begin(), hao.end(), button->command.release.begin());
    button->command.releaseLength = static_cast<int>(hao.size());
    f.WritePicture("p.grap", {button});
    CPelmonBView& view = f.Open("p.grap");

    ui::test::ModalScript script;
    for (int i = 0; i < 20; ++i)
        script.Ok();
    QTest::mousePress(&view, Qt::LeftButton, {}, QPoint(100, 75));
    ASSERT_TRUE(view.RepeatTimerRunning());
    // The pressed rectangle the other windows see (the pointer leaving it releases the button).
    EXPECT_EQ(f.shell.pressedRect, (CRect{50, 50, 150, 100}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return script.messages.size() >= 3; }, 10000)) << "two repeats";
    QTest::mouseRelease(&view, Qt::LeftButton, {}, QPoint(100, 75));
    EXPECT_FALSE(view.RepeatTimerRunning());
    EXPECT_EQ(f.shell.pressedRect, CRect{});
    const std::size_t presses = script.messages.size();
    EXPECT_TRUE(std::all_of(script.messages.begin(), script.messages.end(), [](const auto& m) { return m == "MAO"; }));

    Bytes pressed = step;
    pressed.insert(pressed.end(), hao.begin(), hao.end());
    const auto connections = controller.Connections(presses + 1);
    ASSERT_EQ(connections.size(), presses + 1);
    for (std::size_t i = 0; i < presses; ++i)
        EXPECT_EQ(connections[i], pressed) << "press " << i;
    EXPECT_EQ(connections.back(), hao);

    // The presses' first bytes about 500 ms apart.
    std::vector<std::chrono::steady_clock::time_point> starts;
    for (const auto& p : controller.Pieces())
        if (static_cast<std::size_t>(p.connection) == starts.size())
            starts.push_back(p.at);
    ASSERT_GE(starts.size(), 3u);
    for (std::size_t i = 1; i < presses; ++i) {
        EXPECT_GE(starts[i] - starts[i - 1], 450ms);
        EXPECT_LE(starts[i] - starts[i - 1], 2000ms);
    }
    const std::size_t pieces = controller.Pieces().size();
    QTest::qWait(700);
    EXPECT_EQ(controller.Pieces().size(), pieces);
    EXPECT_EQ(script.messages.size(), presses) << "no repeat after the release";
}

} // namespace
} // namespace dcs::station::pelmonb
