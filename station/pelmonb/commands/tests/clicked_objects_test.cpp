// PelmonB's button and hot spot as the command road takes them: a button asks its confirmation and
// identity and names its caption; a hot spot's action option is no identity flag.
#include "station/pelmonb/commands/clicked_objects.h"
#include "station/pelmonb/commands/tests/pelmon_commands_fixture.h"

#include "station/commands/command_dialogs.h"

#include <algorithm>

namespace dcs::station::pelmonb::testing {
namespace {

using ClickedObjects = PelmonCommandsFixture;

template <class Object>
void Arm(Object& o, const Bytes& first, const Bytes& second)
{
    o.actionKind = graphics::action::Command;
    o.password = 1;
    o.command.code = "MDO";
    o.command.text = "MDO 1";
    o.command.page = 2;
    o.command.pageBlock = 15;
    o.command.blockKind = 3;
    std::ranges::copy(first, o.command.command.begin());
    o.command.commandLength = static_cast<int>(first.size());
    std::ranges::copy(second, o.command.release.begin());
    o.command.releaseLength = static_cast<int>(second.size());
    o.deviceRect = {40, 30, 10, 20}; // as converted, not yet normalised
}

TEST_F(ClickedObjects, ButtonAsksAndHotSpotDoesNot)
{
    const Bytes on = SwitchFrame("MDO", 3, 3, 21, 1);
    const Bytes off = SwitchFrame("MDO", 3, 3, 21, 0);
    CQVButton button;
    Arm(button, on, off);
    button.text = "给水泵";
    button.confirm = 1;
    button.prompt = "启动？";
    CHot hot;
    Arm(hot, on, off);

    const ClickedObject b = ClickedFrom(button);
    EXPECT_EQ(b.rect, (commands::DeviceRect{10, 20, 40, 30}));
    EXPECT_EQ(b.kind, ClickedKind::Button);

    auto view = Window(CommandWindow::View);
    dialogs.keypadAnswers = {std::nullopt}; // the identity check is cancelled
    view.Press(b);
    EXPECT_EQ(dialogs.shown, (std::vector<std::string>{"OkCancel:操作确认:启动？", commands::kEnterUserNumber}));
    EXPECT_TRUE(CommandSends().empty());

    dialogs.shown.clear();
    view.Press(ClickedFrom(hot));
    EXPECT_TRUE(dialogs.shown.empty());
    ASSERT_EQ(CommandSends().size(), 1u);
    EXPECT_EQ(CommandSends()[0].bytes, on);
    EXPECT_NE(EventFileText().find("第2页第15模块DPU号:3数字手操器模块命令字:MDO 1 操作员:张工\r\n"), std::string::npos);
}

} // namespace
} // namespace dcs::station::pelmonb::testing
