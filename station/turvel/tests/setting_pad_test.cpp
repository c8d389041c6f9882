// The setting pad's current value on the sample project through Turvel's real view: the valve's
// keypad button "调节阀手操" of the start picture and a button and a hot spot on the same output in
// a pop-up action window show the live value of the valve command AO 41 (37.5) that the manual/
// auto station's output drives in the compiled diagram, as the start picture formats the point
// ("%6.1f") or, where no display shows it, with two decimals; where no live value can be had
// (the station off line, no record of the point in its area, no run file) the pad says "--".
#include "graphics/model/type_codes.h"
#include "platform/file/file.h"
#include "sample_plant/project/sample_project.h"
#include "station/commands/command_dialogs.h"
#include "station/commands/tests/road_fakes.h"
#include "station/objects/hot_spot.h"
#include "station/objects/qv_button.h"
#include "station/turvel/pelmon_view.h"
#include "station/turvel/tests/turvel_fixture.h"
#include "station/turvel/view_popup_actions.h"
#include "station/ui/keypad_dlg.h"
#include "station/ui/popup_action_dlg.h"
#include "station/ui/testing/modal_script.h"

#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <stdexcept>

namespace dcs::station {
namespace {

namespace code = graphics::type_code;

constexpr std::int32_t kValvePoint = 41; // AO LAB10AA101

struct SettingPad : ::testing::Test {
    test::ScratchFolder folder;
    TurvelStation station;
    CPelmonDoc document;
    std::ostringstream boxText, lineText;
    StreamLog boxes{&boxText}, lines{&lineText};
    std::unique_ptr<CPelmonView> view;

    SettingPad()
    {
        const std::filesystem::path& home = folder.path();
        if (!sample::WriteSampleProject(home))
            throw std::runtime_error("the sample diagrams did not compile");
        station.programFolder = home;
        station.receivePictures = false;
        station.station.configuration = ParseStationConfiguration(readFile(home / "conf.txt"), home);
        station.station.state.database = sample::SamplePointDatabase();
        station.station.state.points.Load(station.station.state.database);
        station.station.state.tables.statusRecords[1].online = 1;
        station.station.currentOperatorLevel = 3;
        Valve().live.value = 37.5;
        Valve().live.fromArea = true;
        view = std::make_unique<CPelmonView>(station, document, boxes, lines);
        view->SetViewActions(std::make_unique<TurvelViewActions>(
            std::make_unique<commands::testing::RecordingLink>(),
            std::make_unique<commands::testing::CountingClock>(std::chrono::system_clock::now())));
        view->resize(1000, 700);
        view->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(view.get()));
        view->OpenConfiguredPictures();
    }
    StationPoint& Valve()
    {
        StationPoint* p = station.station.state.points.Find(PointKind::AO, kValvePoint);
        if (!p)
            throw std::runtime_error("no AO 41 in the sample point database");
        return *p;
    }
    CQVButton& ValveKeypadButton()
    {
        for (const auto& o : document.GetObjectList())
            if (auto* b = dynamic_cast<CQVButton*>(o.get()); b && b->text == "调节阀手操")
                return *b;
        throw std::runtime_error("no keypad button on the start picture");
    }
    // The current value of the pad that a left press at `at` in `window` opens (then closed).
    static std::string PadShownBy(QWidget& window, const CRect& at)
    {
        std::string shown = "(no pad)";
        ui::test::ModalScript script;
        script.Then([&shown](QWidget& w) {
            auto& pad = dynamic_cast<ui::CAoKeypadDlg&>(w);
            shown = static_cast<QLineEdit*>(pad.Control(ui::kAoCurrentValueId))->text().toStdString();
            pad.reject();
        });
        QTest::mousePress(&window, Qt::LeftButton, {}, QPoint((at.left + at.right) / 2, (at.top + at.bottom) / 2));
        QTest::mouseRelease(&window, Qt::LeftButton, {}, QPoint((at.left + at.right) / 2, (at.top + at.bottom) / 2));
        return shown;
    }
};

TEST_F(SettingPad, EveryPadOnTheValveShowsItsLiveOutput)
{
    const CQVButton& onPicture = ValveKeypadButton();
    ASSERT_EQ(onPicture.actionKind, graphics::action::Keypad);
    // A window with a button and a hot spot on the same output, and no display of the point.
    auto button = std::make_shared<CQVButton>();
    button->typeCode = code::CQVButton;
    button->index = 0;
    button->text = "阀门";
    button->actionKind = graphics::action::Keypad;
    button->keypad = onPicture.keypad;
    button->shapeRect = button->position = {10, 10, 90, 40};
    auto hot = std::make_shared<CHot>();
    hot->typeCode = code::CHot;
    hot->index = 1;
    hot->actionKind = graphics::action::Keypad;
    hot->keypad = onPicture.keypad;
    hot->shapeRect = hot->position = {10, 60, 90, 90};
    test::WritePicture(station.station.configuration.pictureFolder / "pad.wnd", {button, hot});
    PopupRequest request;
    request.rect = {100, 100, 300, 250};
    request.windowFile = station.station.configuration.pictureFolder / "pad.wnd";
    request.fileName = "pad.wnd";
    request.objectIndex = 77;
    ASSERT_TRUE(view->OpenPopupWindow(request));
    QWidget& window = *view->OpenPopups().back().window;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    const struct {
        const char* name;
        QWidget* in;
        CRect at;
        std::string shown;
    } paths[] = {
        {"the start picture's button", view.get(), onPicture.shapeRect, "37.5"},
        {"a button of a pop-up window", &window, button->shapeRect, "37.50"},
        {"a hot spot of a pop-up window", &window, hot->shapeRect, "37.50"},
    };
    for (const auto& p : paths)
        EXPECT_EQ(PadShownBy(*p.in, p.at), p.shown) << p.name;

    // Where no live value can be had.
    const std::filesystem::path fbd = folder.path() / "Project" / "Fbd";
    const struct {
        const char* name;
        std::function<void()> make, undo;
    } gone[] = {
        {"the station off line", [&] { station.station.state.tables.statusRecords[1].online = 0; },
         [&] { station.station.state.tables.statusRecords[1].online = 1; }},
        {"no record of the point in its area", [&] { Valve().live.fromArea = false; },
         [&] { Valve().live.fromArea = true; }},
        {"no run file", [&] { std::filesystem::rename(fbd / "ps_1.fbd", fbd / "kept.fbd"); },
         [&] { std::filesystem::rename(fbd / "kept.fbd", fbd / "ps_1.fbd"); }},
    };
    for (const auto& g : gone) {
        g.make();
        for (const auto& p : paths)
            EXPECT_EQ(PadShownBy(*p.in, p.at), commands::kNoCurrentValue) << g.name << ", " << p.name;
        g.undo();
    }
    EXPECT_EQ(PadShownBy(*view, onPicture.shapeRect), "37.5") << "all back";
}

} // namespace
} // namespace dcs::station
