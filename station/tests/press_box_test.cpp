// A press whose box takes its button-up, in each of the five windows that give operator commands
// (Turvel's view, its pop-up action window and nested window, PelmonB's view and its window B),
// through their real widgets: the left button pressed on a command button, let go on the box the
// press opens, and the box answered. One table over {取消, identity check failed, station off
// line, OK} x {"MAO", "MSP", "DAO", "MDO"} x the windows, against a listener in the place of the
// station's controller on loopback: what reaches it, the day's event file and the boxes shown. A
// refused or cancelled press sends and writes nothing and says one box; a confirmed one is sent
// once and, where its command has a release, the release follows on the press's connection; no
// repeat starts, and the button is not left drawn pressed. In the pop-up action window every click
// of a confirmed button asks and sends. A press held without a box is released when its window
// goes.
#include "graphics/model/picture_file.h"
#include "graphics/model/type_codes.h"
#include "platform/file/file.h"
#include "platform/net/net.h"
#include "platform/text/text.h"
#include "station/commands/tests/loopback_listener.h"
#include "station/commands/tests/road_fakes.h"
#include "station/objects/qv_button.h"
#include "station/objects/testing/station_fixture.h"
#include "station/pelmonb/objects/qv_button.h"
#include "station/pelmonb/popups/popup_action_dlg.h"
#include "station/pelmonb/ui/testing/pelmonb_view_fixture.h"
#include "station/turvel/tests/actions_view.h"
#include "station/ui/popup_action_dlg.h"
#include "station/ui/popup_view_dlg.h"
#include "station/ui/testing/modal_script.h"

#include <QDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

#include <sstream>

using namespace std::chrono_literals;

namespace dcs::station {
namespace {

using commands::testing::HoldEndFrame;
using commands::testing::Listener;
using commands::testing::Occurrences;
using commands::testing::StepFrame;
using commands::testing::SwitchFrame;

enum class WindowKind { TurvelView, TurvelPopup, TurvelNested, PelmonView, PelmonPopup };
enum class Outcome { Cancel, IdentityFails, OffLine, Ok, NoBox };

constexpr std::int32_t kStation = 3;
constexpr const char* kPrompt = "确认？";

struct Command {
    const char* text;
    Bytes first, second;
};

Command CommandOf(const std::string& code)
{
    if (code == "MAO")
        return {"MAO +001 +005", StepFrame("MAO", kStation, 0, 15, 1, 5), HoldEndFrame("HAO", kStation, 0, 15)};
    if (code == "MSP")
        return {"MSP +001 +005", StepFrame("MSP", kStation, 0, 15, 1, 5), HoldEndFrame("HAO", kStation, 0, 15)};
    if (code == "DAO")
        return {"DAO +002 +001", StepFrame("DAO", kStation, 3, 21, 2, 1), HoldEndFrame("HDA", kStation, 3, 21)};
    return {"MDO 1", SwitchFrame("MDO", kStation, 3, 21, 1), SwitchFrame("MDO", kStation, 3, 21, 0)};
}

// A command button of either station's button class over `r`, with the flags the outcome asks for.
template <class Button>
std::shared_ptr<Button> CommandButton(const CRect& r, const std::string& code, Outcome outcome)
{
    const Command c = CommandOf(code);
    auto b = std::make_shared<Button>();
    b->typeCode = graphics::type_code::CQVButton;
    b->index = 1;
    b->shapeRect = b->position = r;
    b->text = "给水阀";
    b->actionKind = graphics::action::Command;
    b->command.code = code;
    b->command.text = c.text;
    b->command.station = kStation;
    b->command.page = 2;
    b->command.pageBlock = 15;
    std::ranges::copy(c.first, b->command.command.begin());
    b->command.commandLength = static_cast<int>(c.first.size());
    std::ranges::copy(c.second, b->command.release.begin());
    b->command.releaseLength = static_cast<int>(c.second.size());
    if (outcome == Outcome::Cancel || outcome == Outcome::Ok) {
        b->confirm = 1;
        b->prompt = kPrompt;
    }
    if (outcome == Outcome::IdentityFails)
        b->password = 1;
    return b;
}

// Station 3 on loopback (address number 3, net A 127.0.0.3), on line unless the outcome says not.
void SetUpStation(StationTables& tables, Outcome outcome)
{
    commands::testing::OnLoopback(tables, kStation, kStation, outcome != Outcome::OffLine);
}

// One window of one kind with the button on it.
class Harness {
public:
    virtual ~Harness() = default;
    virtual QWidget& Widget() = 0;
    // The button's middle in the widget.
    virtual QPoint Point() const = 0;
    virtual std::filesystem::path Home() const = 0;
    virtual const CQVButton& Button() const = 0;
    // Timer 3 of the window runs.
    virtual bool Repeating() const = 0;
    // The window goes without its close, as at the program's end (the harness stays); PelmonB's
    // view stays (its presses all end with a box).
    virtual void DeleteWindow() {}
};

std::filesystem::path MakeHome()
{
    char pattern[] = "/tmp/press_box_XXXXXX";
    const std::filesystem::path home = mkdtemp(pattern);
    std::filesystem::create_directories(home / "Project" / "Graph");
    return home;
}

void WriteWindowFile(const std::filesystem::path& home, const graphics::DrawObjectList& objects)
{
    writeFileAtomic(home / "Project" / "Graph" / "w.wnd", graphics::StorePicture({}, objects));
}

constexpr CRect kPopupButton{20, 20, 120, 60};

// A pop-up window of either station on its window file "w.wnd" of a fresh program folder; the
// window is made by the station's harness below, which also ends it before its station goes.
template <class Window>
class PopupHarness : public Harness {
public:
    ~PopupHarness() override { std::filesystem::remove_all(m_home); }
    QWidget& Widget() override { return *m_window; }
    QPoint Point() const override { return {70, 40}; }
    std::filesystem::path Home() const override { return m_home; }
    const CQVButton& Button() const override
    {
        return dynamic_cast<const CQVButton&>(*m_window->Objects().at(0));
    }
    bool Repeating() const override { return m_window->TimerPeriod(3) != 0; }
    void DeleteWindow() override { m_window.reset(); }

protected:
    std::filesystem::path m_home = MakeHome();
    std::unique_ptr<Window> m_window;
};

class TurvelViewHarness final : public Harness {
public:
    TurvelViewHarness(const std::string& code, Outcome outcome)
        : m_home(MakeHome()),
          m_view(m_home, std::make_unique<commands::TcpCommandLink>(), std::make_unique<commands::SystemCommandClock>())
    {
        SetUpStation(m_view.station.station.state.tables, outcome);
        m_view.station.station.currentUser = "张工";
        m_view.station.station.historyStationAddress = "127.0.0.1";
        m_button = m_view.Add(CommandButton<CQVButton>({100, 100, 200, 140}, code, outcome));
        m_view.view->setAttribute(Qt::WA_DontShowOnScreen);
        m_view.view->show();
    }
    ~TurvelViewHarness() override
    {
        m_view.view.reset();
        std::filesystem::remove_all(m_home);
    }
    QWidget& Widget() override { return *m_view.view; }
    QPoint Point() const override { return {150, 120}; }
    std::filesystem::path Home() const override { return m_home; }
    const CQVButton& Button() const override { return *m_button; }
    bool Repeating() const override { return m_view.view->TimerRunning(3); }
    void DeleteWindow() override { m_view.view.reset(); }

private:
    std::filesystem::path m_home;
    test::ActionsView m_view;
    std::shared_ptr<CQVButton> m_button;
};

// Turvel's pop-up action window or its nested window on the station's points.
template <class Window>
class TurvelPopupHarness final : public PopupHarness<Window> {
public:
    TurvelPopupHarness(const std::string& code, Outcome outcome)
    {
        SetUpStation(*m_points.tables, outcome);
        m_command.currentOperatorLevel = 3;
        m_command.currentOperatorName = "张工";
        m_command.historyStationAddress = "127.0.0.1";
        m_command.programFolder = this->m_home;
        m_station = {&m_points.points, m_points.tables.get(), &m_database, &m_display, &m_command, &m_log, this->m_home};
        WriteWindowFile(this->m_home, {CommandButton<CQVButton>(kPopupButton, code, outcome)});
        this->m_window = std::make_unique<Window>(m_station);
        this->m_window->position = {100, 100, 400, 300};
        this->m_window->fileName = "w.wnd";
        this->m_window->Create();
    }
    ~TurvelPopupHarness() override { this->m_window.reset(); }

private:
    test::PointFixture m_points;
    PointDatabase m_database;
    users::UserTable m_users;
    commands::TcpCommandLink m_link;
    commands::SystemCommandClock m_clock;
    std::ostringstream m_logText;
    StreamLog m_log{&m_logText};
    commands::CommandStation m_command{*m_points.tables, m_users, m_link, m_clock, m_log};
    StationDisplay m_display;
    ui::PopupStation m_station;
};

class PelmonViewHarness final : public Harness {
public:
    PelmonViewHarness(const std::string& code, Outcome outcome)
    {
        SetUpStation(m_fixture.station.state.tables, outcome);
        m_fixture.station.CurrentUserRights = 3;
        m_fixture.station.currentUser = "张工";
        m_fixture.station.historyStationAddress = "127.0.0.1";
        // The picture is 1000 x 800 on a view of 500 x 400: the button's middle (200, 150) is at (100, 75).
        m_fixture.WritePicture("p.grap", {CommandButton<pelmonb::CQVButton>({100, 100, 300, 200}, code, outcome)});
        m_view = &m_fixture.Open("p.grap");
    }
    QWidget& Widget() override { return *m_view; }
    QPoint Point() const override { return {100, 75}; }
    std::filesystem::path Home() const override { return m_fixture.Home(); }
    const CQVButton& Button() const override
    {
        return dynamic_cast<const CQVButton&>(*m_view->GetDocument().GetObjectList().at(0));
    }
    bool Repeating() const override { return m_view->RepeatTimerRunning(); }

private:
    pelmonb::test::PelmonViewFixture m_fixture;
    pelmonb::CPelmonBView* m_view = nullptr;
};

class PelmonPopupHarness final : public PopupHarness<pelmonb::CPopupActionDlg> {
public:
    PelmonPopupHarness(const std::string& code, Outcome outcome)
    {
        m_station.state.tables = *m_points.tables;
        SetUpStation(m_station.state.tables, outcome);
        m_station.state.points = m_points.points;
        m_station.CurrentUserRights = 3;
        m_station.currentUser = "张工";
        m_station.historyStationAddress = "127.0.0.1";
        WriteWindowFile(m_home, {CommandButton<pelmonb::CQVButton>(kPopupButton, code, outcome)});
        m_window = std::make_unique<pelmonb::CPopupActionDlg>(nullptr, m_home / "Project" / "Graph", "w.wnd",
                                                              CRect{100, 100, 400, 300}, 9, m_services);
        m_window->Create();
    }
    ~PelmonPopupHarness() override { m_window.reset(); }

private:
    test::PointFixture m_points;
    pelmonb::PelmonStation m_station;
    commands::TcpCommandLink m_link{pelmonb::kPelmonSocketTimeout};
    commands::SystemCommandClock m_clock;
    std::ostringstream m_logText;
    StreamLog m_log{&m_logText};
    pelmonb::PelmonPopupServices m_services{m_station, m_home, pelmonb::PelmonCommandServices{m_link, m_clock, m_log}};
};

std::unique_ptr<Harness> Make(WindowKind kind, const std::string& code, Outcome outcome)
{
    switch (kind) {
    case WindowKind::TurvelView: return std::make_unique<TurvelViewHarness>(code, outcome);
    case WindowKind::TurvelPopup: return std::make_unique<TurvelPopupHarness<ui::CPopupActionDlg>>(code, outcome);
    case WindowKind::TurvelNested: return std::make_unique<TurvelPopupHarness<ui::CPopupViewDlg>>(code, outcome);
    case WindowKind::PelmonView: return std::make_unique<PelmonViewHarness>(code, outcome);
    case WindowKind::PelmonPopup: break;
    }
    return std::make_unique<PelmonPopupHarness>(code, outcome);
}

// The lines of the day's event files.
std::string EventLines(const std::filesystem::path& home)
{
    std::string text;
    const auto folder = home / "HisData" / "SysEvent";
    if (!std::filesystem::exists(folder))
        return text;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const Bytes b = readFile(entry.path());
        text += gbkToUtf8(std::string(b.begin(), b.end()));
    }
    return text;
}

// What the station's controller takes from a confirmed press, and whether a release follows it:
// "DAO" is held (with its second frame on the press) in Turvel's view and pop-up action window only.
struct Reached {
    Bytes bytes;
    bool released = false;
};

Reached ReachedOnOk(WindowKind kind, const std::string& code)
{
    const Command c = CommandOf(code);
    const auto join = [](std::initializer_list<const Bytes*> frames) {
        Bytes out;
        for (const Bytes* f : frames)
            out.insert(out.end(), f->begin(), f->end());
        return out;
    };
    const bool turvelHoldsDao = kind == WindowKind::TurvelView || kind == WindowKind::TurvelPopup;
    if (code == "MAO")
        return {join({&c.first, &c.second, &c.second}), true};
    if (code == "MSP")
        return {join({&c.first, &c.second}), true};
    if (code == "DAO" && turvelHoldsDao)
        return {join({&c.first, &c.second, &c.second}), true};
    return {c.first, false};
}

const char* Name(WindowKind kind)
{
    constexpr const char* names[] = {"Turvel's view", "Turvel's pop-up action window", "Turvel's nested window",
                                     "PelmonB's view", "PelmonB's window B"};
    return names[static_cast<int>(kind)];
}

TEST(PressBox, APressEndsWithTheBoxThatTookItsButtonUp)
{
    constexpr WindowKind kinds[] = {WindowKind::TurvelView, WindowKind::TurvelPopup, WindowKind::TurvelNested,
                                    WindowKind::PelmonView, WindowKind::PelmonPopup};
    constexpr Outcome outcomes[] = {Outcome::Cancel, Outcome::IdentityFails, Outcome::OffLine, Outcome::Ok};
    const char* const outcomeNames[] = {"取消", "identity check failed", "station off line", "OK"};
    for (const WindowKind kind : kinds)
        for (const char* code : {"MAO", "MSP", "DAO", "MDO"})
            for (const Outcome outcome : outcomes) {
                SCOPED_TRACE(::testing::Message() << Name(kind) << ", " << code << ", "
                                                  << outcomeNames[static_cast<int>(outcome)]);
                Listener controller("127.0.0.3", 6303);
                const std::unique_ptr<Harness> h = Make(kind, code, outcome);
                QWidget& widget = h->Widget();

                // The left button is let go on the first box; each box is answered; the button
                // must not be drawn pressed while a box is up.
                std::vector<int> pressedAtBoxes;
                const auto answer = [&](bool ok) {
                    return [&, ok](QWidget& box) {
                        pressedAtBoxes.push_back(h->Button().pressed);
                        if (!ok)
                            QTest::keyClick(&box, Qt::Key_Escape);
                        else if (auto* message = qobject_cast<QMessageBox*>(&box))
                            message->button(QMessageBox::Ok)->click();
                        else
                            static_cast<QDialog&>(box).accept();
                    };
                };
                ui::test::ModalScript script;
                script.CloseUnexpected().LetGo();
                std::vector<std::string> boxes;
                if (kind == WindowKind::PelmonView) {
                    // Every press in PelmonB's view shows its command code first.
                    script.Then(answer(true));
                    boxes.emplace_back(code);
                }
                switch (outcome) {
                case Outcome::Cancel:
                    script.Then(answer(false));
                    boxes.emplace_back(kPrompt);
                    break;
                case Outcome::IdentityFails:
                    script.Then(answer(true)).Then(answer(false));
                    boxes.emplace_back(commands::kEnterUserNumber);
                    boxes.emplace_back("数字键盘：");
                    break;
                case Outcome::OffLine:
                    script.Then(answer(true));
                    boxes.emplace_back(commands::kStationOffline);
                    break;
                case Outcome::Ok:
                    script.Then(answer(true));
                    boxes.emplace_back(kPrompt);
                    break;
                case Outcome::NoBox: break; // not in this table
                }
                QWindow* window = widget.windowHandle();
                ASSERT_NE(window, nullptr);
                QTest::mousePress(window, Qt::LeftButton, {}, widget.mapTo(widget.window(), h->Point()));

                EXPECT_EQ(script.Left(), 0u);
                EXPECT_EQ(script.seen, boxes);
                EXPECT_TRUE(std::ranges::all_of(pressedAtBoxes, [](int p) { return p == 0; }))
                    << "the pressed frame goes before the box";
                EXPECT_EQ(h->Button().pressed, 0) << "not left drawn pressed";
                EXPECT_FALSE(h->Repeating());
                const std::string lines = EventLines(h->Home());
                if (outcome == Outcome::Ok) {
                    const Reached expected = ReachedOnOk(kind, code);
                    const auto connections = controller.Connections(1);
                    EXPECT_EQ(connections, std::vector<Bytes>{expected.bytes}) << "one connection";
                    EXPECT_EQ(Occurrences(lines, "\r\n"), expected.released ? 2u : 1u) << lines;
                    EXPECT_EQ(Occurrences(lines, "弹起"), expected.released ? 1u : 0u) << lines;
                } else {
                    // Nothing came before this marker.
                    std::optional<TcpStream> marker = TcpStream::connect({*parseAddress("127.0.0.3"), 6303}, 2000ms);
                    ASSERT_TRUE(marker);
                    ASSERT_TRUE(marker->sendAll(Bytes{'X'}));
                    marker.reset();
                    EXPECT_EQ(controller.Connections(1), std::vector<Bytes>{Bytes{'X'}});
                    EXPECT_EQ(lines, "");
                }
            }
}

// A "MAO" press held without a box (the button still down) when its window goes, as at the
// program's end: its release follows the press on its connection and its "弹起" line is written.
// (The press was dropped, and the controller kept stepping the held block.) PelmonB's view shows
// the command code in a box at every press, which ends the press at once.
TEST(PressBox, AHeldPressIsReleasedWhenItsWindowGoes)
{
    for (const WindowKind kind :
         {WindowKind::TurvelView, WindowKind::TurvelPopup, WindowKind::TurvelNested, WindowKind::PelmonPopup}) {
        SCOPED_TRACE(Name(kind));
        Listener controller("127.0.0.3", 6303);
        const std::unique_ptr<Harness> h = Make(kind, "MAO", Outcome::NoBox);
        ui::test::ModalScript script;
        script.CloseUnexpected();
        QWidget& widget = h->Widget();
        QWindow* window = widget.windowHandle();
        ASSERT_NE(window, nullptr);
        QTest::mousePress(window, Qt::LeftButton, {}, widget.mapTo(widget.window(), h->Point()));
        h->DeleteWindow();
        // The operator lets go elsewhere (the next press is no double click).
        QWidget elsewhere;
        elsewhere.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&elsewhere));
        QTest::mouseRelease(elsewhere.windowHandle(), Qt::LeftButton, {}, QPoint(5, 5));

        EXPECT_EQ(script.seen, std::vector<std::string>{});
        EXPECT_EQ(controller.Connections(1), std::vector<Bytes>{ReachedOnOk(kind, "MAO").bytes});
        const std::string lines = EventLines(h->Home());
        EXPECT_EQ(Occurrences(lines, "\r\n"), 2u) << lines;
        EXPECT_EQ(Occurrences(lines, "弹起"), 1u) << lines;
    }
}

// The pop-up action window's confirmation memory goes with its box: a button with a confirmation
// clicked twice asks and sends twice (the memory used to wait for a button-up that the box took,
// and the second click did nothing).
TEST(PressBox, EveryClickOfAConfirmedButtonInThePopupActionWindowAsksAndSends)
{
    Listener controller("127.0.0.3", 6303);
    TurvelPopupHarness<ui::CPopupActionDlg> h("MDO", Outcome::Ok);
    QWindow* window = h.Widget().windowHandle();
    ASSERT_NE(window, nullptr);
    ui::test::ModalScript script;
    script.CloseUnexpected();
    for (int click = 0; click < 2; ++click) {
        script.LetGo().Ok();
        QTest::mousePress(window, Qt::LeftButton, {}, h.Point());
    }
    EXPECT_EQ(script.seen, std::vector<std::string>(2, kPrompt));
    const Bytes on = CommandOf("MDO").first;
    EXPECT_EQ(controller.Connections(2), (std::vector<Bytes>{on, on}));
}

} // namespace
} // namespace dcs::station
