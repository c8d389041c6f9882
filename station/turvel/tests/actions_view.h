// Test support of the main view's operator actions: a view with the real actions over a station
// set up by hand (commands go to a recording link), its objects added by hand and clicked.
#pragma once

#include "station/commands/tests/road_fakes.h"
#include "station/objects/qv_button.h"
#include "station/turvel/pelmon_view.h"
#include "station/turvel/tests/turvel_fixture.h"
#include "station/turvel/view_popup_actions.h"

#include <filesystem>
#include <memory>
#include <string>

namespace dcs::station::test {

// A button of the action kind over `rect` with a stored face colour.
std::shared_ptr<CQVButton> MakeButton(int actionKind, const CRect& rect, const std::string& caption = "button");

struct ActionsView {
    // The program folder, with the picture folder in it; operator level 3.
    explicit ActionsView(const std::filesystem::path& programFolder);
    // The same with the commands going over `link` by `clock` (`link` below stays null).
    ActionsView(const std::filesystem::path& programFolder, std::unique_ptr<commands::CommandLink> commandLink,
                std::unique_ptr<commands::CommandClock> clock);
    ~ActionsView();

    // Appends an object to the first picture.
    template <class T>
    std::shared_ptr<T> Add(std::shared_ptr<T> object)
    {
        document.GetObjectList().push_back(object);
        return object;
    }
    // A left click in the middle of the object's position.
    void Click(const graphics::CDraw& object);

    TurvelStation station;
    CPelmonDoc document;
    KeptLog boxes, lines;
    std::unique_ptr<CPelmonView> view;
    TurvelViewActions* actions = nullptr;
    commands::testing::RecordingLink* link = nullptr;
};

} // namespace dcs::station::test
