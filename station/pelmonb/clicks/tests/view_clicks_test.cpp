// The clicks of PelmonB's picture view and menu view on their objects: the hit order, the faces,
// the alarm program's signals, the picture switch, the pop-up windows, the programs, the held
// "MAO" press that its command code box ends.
#include "station/pelmonb/clicks/view_click_rules.h"
#include "station/pelmonb/commands/tests/pelmon_commands_fixture.h"

#include "graphics/model/type_codes.h"
#include "platform/file/file.h"
#include "station/commands/command_dialogs.h"
#include "station/objects/cond_pop.h"
#include "station/pelmonb/objects/hot_spot.h"
#include "station/pelmonb/objects/qv_button.h"

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <type_traits>

namespace dcs::station::pelmonb::testing {
namespace {

namespace act = graphics::action;
namespace code = graphics::type_code;

// Drives ViewClicks without a real window: FakeView is its host and writes down what the clicks
// ask for, and the tests compare those records with the dialogs shown and the frames sent. Each
// test places objects in a list, whose order is the order in which they are hit, and then presses,
// releases or double-clicks at a point inside them. The fixture shares one host, one set of
// commands and one list, so records pile up within a test until it clears them.
struct FakeView : ViewClickHost {
    std::vector<std::string> calls;
    std::vector<PopupOpening> opened;
    std::vector<ProgramRequest> programs;
    std::vector<std::string> graphNames;
    // The answer of SwitchPicture. With false the call is still recorded, but ViewClicks must then
    // leave the graph name unwritten.
    bool pictureOpens = true;

    void RefreshDeviceRect(graphics::CDraw& o) override
    {
        // Emptied first, so that a hit has to come from the rectangle rebuilt here and not from
        // the one Place stored.
        if (auto* p = AsPelmonObject(o))
            p->deviceRect = {};
        o.OffsetForPaste(); // one picture unit to a pixel
    }
    void Invalidate(const CRect&) override {}
    void SignalAlarmProgram(std::int64_t lParam) override { calls.push_back("AlarmManu " + std::to_string(lParam)); }
    void AcknowledgeAllPoints() override { calls.push_back("acknowledge"); }
    void AcknowledgeInEveryView() override { calls.push_back("acknowledge every view"); }
    void ShowInLastFocusedView(const std::string& name) override { calls.push_back("last focused " + name); }
    bool SwitchPicture(const std::filesystem::path& file, const std::string& title) override
    {
        calls.push_back("switch " + file.generic_string() + " " + title);
        return pictureOpens;
    }
    // The count is the length of the record, so a test closes a window by erasing its entry.
    int PopupCount() const override { return static_cast<int>(opened.size()); }
    // Never refuses, so a window that fails to open in these tests was stopped by ViewClicks
    // before it asked.
    bool OpenPopup(const PopupOpening& o) override
    {
        opened.push_back(o);
        return true;
    }
    void StartProgram(const ProgramRequest& r) override { programs.push_back(r); }
    void WriteGraphName(const std::string& text) override { graphNames.push_back(text); }
};

// Appends an object whose index is its position in the list, the first one getting 0; a pop-up
// later carries that index as its tag. The type code has to match the class, because ViewClicks
// compares it before it casts and passes over an object whose code is neither a button's nor a hot
// spot's.
template <class Object>
std::shared_ptr<Object> Place(graphics::DrawObjectList& list, int typeCode, const CRect& rect, int kind)
{
    auto o = std::make_shared<Object>();
    o->typeCode = typeCode;
    o->index = static_cast<int>(list.size());
    o->shapeRect = rect;
    o->deviceRect = rect;
    if constexpr (std::is_base_of_v<graphics::ClickableObject, Object>)
        o->actionKind = kind;
    list.push_back(o);
    return o;
}

// Gives an object its press frame and its release frame. Both are copied into storage that must
// already have room for them, and the two lengths say how many bytes of it count.
template <class Object>
void Load(Object& o, const std::string& code, const Bytes& first, const Bytes& second)
{
    o.command.code = code;
    o.command.text = code + " +001 +005";
    std::ranges::copy(first, o.command.command.begin());
    o.command.commandLength = static_cast<int>(first.size());
    std::ranges::copy(second, o.command.release.begin());
    o.command.releaseLength = static_cast<int>(second.size());
}

struct ViewClicksTest : PelmonCommandsFixture {
    FakeView host;
    PelmonCommands commands = Window(CommandWindow::View);
    // Declared after host and commands because it keeps references to both and registers a
    // callback with commands as it is built. The last of the three places is the menu view flag,
    // false here for a picture view.
    ViewClicks clicks{commands, host, {"/p/project/Graph", "/p", false}, log};
    graphics::DrawObjectList list;

    std::shared_ptr<CQVButton> AddButton(const CRect& r, int kind, const std::string& code = "")
    {
        auto b = Place<CQVButton>(list, code::CQVButton, r, kind);
        b->command.code = code;
        return b;
    }
    std::shared_ptr<CHot> AddHot(const CRect& r, int kind)
    {
        return Place<CHot>(list, code::CHot, r, kind);
    }
    std::shared_ptr<CQVButton> AddMao(const CRect& r)
    {
        auto b = AddButton(r, act::Command);
        Load(*b, "MAO", StepFrame("MAO", 3, 0, 15, 1.5, -2.7), HoldEndFrame("HAO", 3, 0, 15));
        return b;
    }
};

// The first two rectangles overlap at (30, 30), the third lies apart. A press walks the whole
// list, while a release returns after its first hit.
TEST_F(ViewClicksTest, PressActsOnEveryHitButtonInOrderAndReleaseOnTheFirstOnly)
{
    auto first = AddButton({10, 10, 60, 40}, act::Picture, "P1");
    first->pictureName = "one.grap";
    auto second = AddButton({20, 20, 80, 50}, act::Picture, "");
    second->pictureName = "two.grap";
    auto apart = AddButton({200, 200, 240, 240}, act::Picture, "P3");

    clicks.Press(list, 30, 30);
    // The command code box of every hit button, an empty one too.
    EXPECT_EQ(dialogs.shown, (std::vector<std::string>{"P1", ""}));
    EXPECT_EQ(first->pressed, 1);
    EXPECT_EQ(second->pressed, 1);
    EXPECT_EQ(apart->pressed, 0);

    clicks.Release(list, 30, 30);
    EXPECT_EQ(first->pressed, 0);
    // The release never reached the second button, so it keeps the frame the press gave it.
    EXPECT_EQ(second->pressed, 1);
    EXPECT_EQ(host.calls, (std::vector<std::string>{"switch /p/project/Graph/one.grap one.grap"}));
    EXPECT_EQ(host.graphNames, (std::vector<std::string>{"one.grap"}));
}

TEST_F(ViewClicksTest, HotSpotEndsThePressWalkAndActsOnRelease)
{
    auto hot = AddHot({10, 10, 60, 40}, act::Picture);
    hot->pictureName = "boiler.grap";
    // Same rectangle but later in the list. If the walk went on past the hot spot, the press would
    // show the box "S" and signal the alarm program.
    auto under = AddButton({10, 10, 60, 40}, act::Silence, "S");

    clicks.Press(list, 30, 30);
    EXPECT_TRUE(dialogs.shown.empty());
    EXPECT_TRUE(host.calls.empty()); // the button behind it is not reached

    clicks.Release(list, 30, 30);
    EXPECT_EQ(host.calls, (std::vector<std::string>{"switch /p/project/Graph/boiler.grap boiler.grap"}));
    EXPECT_EQ(under->pressed, 0);
}

// A name can end in three ways: a message when it does not end in lower-case "grap", silence when
// it yields no file to open, or a call to the host. The graph name is written only after the host
// reports success, which is why "missing.grap" leaves a call but no name.
TEST_F(ViewClicksTest, PictureSwitchChecksTheName)
{
    struct Case {
        std::string name;
        bool opens;
        std::vector<std::string> shown;
        std::vector<std::string> calls;
        std::vector<std::string> graphNames;
    };
    const std::vector<Case> cases = {
        {"boiler.grap", true, {}, {"switch /p/project/Graph/boiler.grap boiler.grap"}, {"boiler.grap"}},
        {"boiler.grp", true, {kNotAPictureFile}, {}, {}},
        {"boiler.GRAP", true, {kNotAPictureFile}, {}, {}},
        {"", true, {kNotAPictureFile}, {}, {}},
        {"../x/boiler.grap", true, {}, {}, {}},          // no plain file name: cannot be opened
        {"C:\\Graph\\boiler.grap", true, {}, {}, {}},
        {"missing.grap", false, {}, {"switch /p/project/Graph/missing.grap missing.grap"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A release acts on the first hit only, so a hot spot left from the previous case would
        // answer in place of the new one.
        list.clear();
        host.calls.clear();
        host.graphNames.clear();
        dialogs.shown.clear();
        host.pictureOpens = c.opens;
        AddHot({0, 0, 50, 50}, act::Picture)->pictureName = c.name;
        clicks.Release(list, 20, 20);
        EXPECT_EQ(dialogs.shown, c.shown);
        EXPECT_EQ(host.calls, c.calls);
        EXPECT_EQ(host.graphNames, c.graphNames);
    }
}

// The picture a hot spot switches to is found whatever the case of its letters, as every other
// file of the project is.
TEST_F(ViewClicksTest, PictureSwitchFindsThePictureWithoutRegardToCase)
{
    // The process id keeps test runs going on at the same time out of each other's folder.
    const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                         ("pelmon_switch_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    writeFileAtomic(folder / "Boiler.GRAP", std::string("picture"));
    clicks.SetPlaces({folder, "/p", false});
    AddHot({0, 0, 50, 50}, act::Picture)->pictureName = "boiler.grap";
    clicks.Release(list, 20, 20);
    // The path takes the spelling found on disk, while the title keeps the spelling stored in the
    // hot spot.
    EXPECT_EQ(host.calls, std::vector<std::string>{"switch " + (folder / "Boiler.GRAP").generic_string() + " boiler.grap"});
    std::filesystem::remove_all(folder);
}

TEST_F(ViewClicksTest, TheEleventhWindowIsRefusedAndAClosedOneMakesRoom)
{
    for (int i = 0; i < 11; ++i) {
        // Buttons 8 wide at steps of 10 do not overlap, so x = i * 10 + 4 hits button i alone:
        // button 3 spans 30 to 38 and is hit at 34.
        auto b = AddButton({i * 10, 0, i * 10 + 8, 8}, act::Window);
        b->windowName = "pump" + std::to_string(i) + ".wnd";
        b->popupRect = {100, 100, 300, 250};
    }
    for (int i = 0; i < 11; ++i)
        clicks.Release(list, i * 10 + 4, 4);
    ASSERT_EQ(host.opened.size(), 10u);
    EXPECT_EQ(dialogs.shown, (std::vector<std::string>{kTooManyPopups}));
    auto* eleventh = dynamic_cast<CQVButton*>(list[10].get());
    // The flag is set only once a window was made, so the refused button can be tried again.
    EXPECT_EQ(eleventh->windowOpen, 0);

    const PopupOpening& o = host.opened[3];
    EXPECT_EQ(o.file, std::filesystem::path("/p/project/Graph/pump3.wnd"));
    // The title is the file name without its extension, and the tag is the button's index in the
    // list.
    EXPECT_EQ(o.title, "pump3");
    EXPECT_EQ(o.tag, 3);
    EXPECT_EQ(o.rect, (CRect{100, 100, 300, 250}));

    // An open window is not opened twice; a closed one (flag cleared, list shorter) makes room.
    clicks.Release(list, 34, 4);
    EXPECT_EQ(host.opened.size(), 10u);
    // Closing takes two steps: the shorter record brings the count down to 9, below the limit, and
    // the cleared flag would let button 3 open its window again.
    host.opened.erase(host.opened.begin() + 3);
    dynamic_cast<CQVButton*>(list[3].get())->windowOpen = 0;
    // x = 104 is button 10, the one refused before; its window brings the count back to 10.
    clicks.Release(list, 104, 4);
    EXPECT_EQ(host.opened.size(), 10u);
    EXPECT_EQ(eleventh->windowOpen, 1);
    EXPECT_EQ(host.opened.back().file, std::filesystem::path("/p/project/Graph/pump10.wnd"));
}

// Unlike a picture switch, which stops at such a name, the window is still opened, with an empty
// path, and its flag is set.
TEST_F(ViewClicksTest, AWindowNameThatIsNoPlainFileGivesAnEmptyWindowAndALogLine)
{
    auto hot = AddHot({0, 0, 50, 50}, act::Window);
    hot->windowName = "..\\..\\etc\\pump.wnd";
    clicks.Release(list, 20, 20);
    ASSERT_EQ(host.opened.size(), 1u);
    EXPECT_TRUE(host.opened[0].file.empty());
    EXPECT_EQ(hot->windowOpen, 1);
    EXPECT_NE(logText.str().find("pump.wnd"), std::string::npos);
}

// The same action starts a program maximised from a hot spot and not maximised from a button. The
// two objects lie apart, so each release reaches its own.
TEST_F(ViewClicksTest, ProgramsOfButtonsAndHotSpots)
{
    AddButton({0, 0, 50, 50}, act::Program)->program = "Trend.exe /a";
    AddHot({100, 0, 150, 50}, act::Program)->program = "Dovo.exe main.grap";
    clicks.Release(list, 20, 20);
    clicks.Release(list, 120, 20);
    ASSERT_EQ(host.programs.size(), 2u);
    EXPECT_EQ(host.programs[0].commandLine, "Trend.exe /a");
    EXPECT_FALSE(host.programs[0].maximised);
    EXPECT_EQ(host.programs[1].commandLine, "Dovo.exe main.grap");
    EXPECT_TRUE(host.programs[1].maximised);
}

// Both buttons cover the point and neither ends the walk, so one press runs both actions in list
// order.
TEST_F(ViewClicksTest, AlarmButtonsSignalAndAcknowledge)
{
    AddButton({0, 0, 50, 50}, act::Silence, "");
    AddButton({0, 0, 50, 50}, act::Acknowledge, "");
    clicks.Press(list, 20, 20);
    // Signal 5 comes from the silence button. The other button acknowledges the points first and
    // signals 6 afterwards.
    EXPECT_EQ(host.calls, (std::vector<std::string>{"AlarmManu 5", "acknowledge", "AlarmManu 6"}));
    EXPECT_EQ(host.graphNames, (std::vector<std::string>{kAcknowledgeAllText}));
    EXPECT_EQ(dynamic_cast<CQVButton*>(list[1].get())->pressed, 0); // kinds 5 and 6 show no frame
}

TEST_F(ViewClicksTest, TheCommandCodeBoxEndsAHeldPressWithItsRelease)
{
    // Every press of the view shows its command code box, which takes the button-up: the held
    // "MAO" is sent with its "HAO" frame and released at once on the same connection, unrepeated.
    AddMao({0, 0, 50, 50});
    // The walk shows the box and reports it to the commands before it hands the command over, so
    // the press is already known to have lost its button-up.
    clicks.Press(list, 20, 20);
    EXPECT_EQ(dialogs.shown, std::vector<std::string>{"MAO"});
    EXPECT_EQ(timer.starts, 0) << "no repeat";
    const auto sends = CommandSends();
    // The press itself, the "HAO" frame that goes with it, and the same frame again as the
    // release.
    ASSERT_EQ(sends.size(), 3u);
    EXPECT_EQ(sends[1].bytes, HoldEndFrame("HAO", 3, 0, 15));
    EXPECT_EQ(sends[2].bytes, HoldEndFrame("HAO", 3, 0, 15));
    EXPECT_EQ(sends[2].connection, sends[0].connection);
    EXPECT_EQ(commands.Hold().rect, commands::DeviceRect{}) << "nothing held for the pointer to leave";

    // A button-up that comes later (the mouse kept down through the box) sends nothing more.
    clicks.Release(list, 20, 20);
    EXPECT_EQ(CommandSends().size(), 3u);
}

// A hot spot shows no command code box, so the refusal is the only dialog. It comes before
// anything is sent or written to the event file.
TEST_F(ViewClicksTest, ALowRightsOperatorIsRefusedAtAHotSpot)
{
    pelmon.CurrentUserRights = 1;
    auto hot = AddHot({0, 0, 50, 50}, act::Command);
    Load(*hot, "MAO", StepFrame("MAO", 3, 0, 15, 1.5, -2.7), HoldEndFrame("HAO", 3, 0, 15));
    clicks.Press(list, 20, 20);
    EXPECT_EQ(dialogs.shown, (std::vector<std::string>{commands::kRightsTooLow}));
    EXPECT_TRUE(CommandSends().empty());
    EXPECT_FALSE(EventFileExists());
}

// A double click shows the pressed frame but no command code box, and starts no repeat: one "MAO"
// frame goes out without its "HAO".
TEST_F(ViewClicksTest, DoubleClickSendsTheFirstFrameOnly)
{
    auto b = AddMao({0, 0, 50, 50});
    AddHot({0, 0, 50, 50}, act::Command); // hot spots do nothing on a double click
    clicks.DoubleClick(list, 20, 20);
    EXPECT_EQ(b->pressed, 1);
    ASSERT_EQ(CommandSends().size(), 1u);
    EXPECT_EQ(CommandSends()[0].bytes, StepFrame("MAO", 3, 0, 15, 1.5, -2.7));
    EXPECT_FALSE(timer.running);
}

TEST_F(ViewClicksTest, MenuViewFacesAcknowledgementAndPictureInTheLastFocusedWindow)
{
    // Uses the fixture's commands and host, so the same records are read; the true flag is what
    // sends Press and Release into the menu walks.
    ViewClicks menu(commands, host, {"/p/project/Graph", "/p", true}, log);
    auto ack = AddButton({0, 0, 50, 50}, act::Acknowledge, "");
    auto first = AddButton({0, 0, 50, 50}, act::Picture, "X");
    first->pictureName = "a.grap";
    auto second = AddButton({0, 0, 50, 50}, act::Picture, "X");
    second->pictureName = "b.grap";
    // The menu walks look at buttons only. Were this hot spot hit too, "acknowledge every view"
    // would be recorded twice.
    AddHot({0, 0, 50, 50}, act::Acknowledge);

    menu.Press(list, 20, 20);
    EXPECT_TRUE(dialogs.shown.empty()); // no command code box in the menu view
    EXPECT_EQ(ack->raised, 0);
    // Every hit button is lowered, but the pressed frame is kept for the kinds from picture to
    // command, and acknowledge is not among them.
    EXPECT_EQ(ack->pressed, 0);
    EXPECT_EQ(first->pressed, 1);
    EXPECT_EQ(host.calls, (std::vector<std::string>{"acknowledge every view"}));

    // Cleared so that the release is compared by itself.
    host.calls.clear();
    menu.Release(list, 20, 20);
    // Both picture buttons are hit, but only the first shows its picture. The walk still goes on
    // to the end, so the second is raised again as well.
    EXPECT_EQ(host.calls, (std::vector<std::string>{"last focused a.grap"}));
    EXPECT_EQ(ack->raised, 1);
    EXPECT_EQ(second->raised, 1);
    EXPECT_EQ(second->pressed, 0);
}

} // namespace
} // namespace dcs::station::pelmonb::testing
