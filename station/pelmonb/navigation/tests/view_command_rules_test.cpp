// The view's command rules: enabled states in the menu view, the sibling programs, the restore
// geometry worked out by hand, the hand cursor by object and action kind, the release of a held
// press on leaving it, and the picture names that lead into the picture folder.
#include "station/pelmonb/navigation/view_command_rules.h"

#include "graphics/model/text_object.h"
#include "graphics/model/type_codes.h"
#include "station/pelmonb/objects/hot_spot.h"
#include "station/pelmonb/objects/qv_button.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

using namespace dcs::station::pelmonb;
using dcs::CPoint;
using dcs::CRect;

namespace {

// Checks the rule functions one at a time with inputs picked by hand. Tables and loops cover the
// commands and action kinds, including values just outside the accepted ranges, and the geometry
// cases sit on the edges where rounding or an off-by-one would show. The picture name test is the
// one that needs the disk, and it works in a temporary folder of its own.
TEST(ViewCommandRules, TheMenuViewDisablesTheWindowAndZoomCommands)
{
    const PopupCommand disabled[] = {PopupCommand::BrowseBackground, PopupCommand::AlwaysOnTop, PopupCommand::ZoomIn,
                                     PopupCommand::WindowRestore, PopupCommand::ZoomRestore};
    for (const MenuEntry& e : PopupMenuEntries()) {
        if (e.kind != MenuEntry::Kind::Command)
            continue;
        const auto c = static_cast<PopupCommand>(e.id);
        EXPECT_TRUE(ViewCommandEnabled(c, false)) << e.text;
        // Compares against membership in the list, so a command wrongly disabled fails just as one
        // wrongly left enabled does.
        EXPECT_EQ(ViewCommandEnabled(c, true), std::find(std::begin(disabled), std::end(disabled), c) == std::end(disabled))
            << e.text;
    }
}

TEST(ViewCommandRules, SiblingPrograms)
{
    struct Case {
        PopupCommand command;
        std::string_view executable;
        bool maximised;
        int delayMs;
    };
    const Case cases[] = {
        {PopupCommand::StartLauncher, "Ignivo.exe", false, 0},
        {PopupCommand::StartAlarm, "Alarm.exe", false, 0},
        {PopupCommand::StartDiagnosis, "Probex.exe", true, 100},
        {PopupCommand::StartTrend, "Trend.exe", false, 0},
        {PopupCommand::StartDatabase, "Database.exe", false, 0},
        {PopupCommand::StartDiagramEditor, "dovo.exe", false, 0},
    };
    for (const Case& c : cases) {
        const auto p = SiblingProgramFor(c.command);
        ASSERT_TRUE(p) << c.executable;
        EXPECT_EQ(p->executable, c.executable);
        EXPECT_EQ(p->maximised, c.maximised) << c.executable;
        EXPECT_EQ(p->delay.count(), c.delayMs) << c.executable;
    }
    // Commands that start no program must give an empty result rather than a default entry.
    EXPECT_FALSE(SiblingProgramFor(PopupCommand::RefreshPicture));
    EXPECT_FALSE(SiblingProgramFor(PopupCommand::NextPage));
}

TEST(ViewCommandRules, RestoreDoublesBeforeDividing)
{
    // 1920 and 900 divide evenly by 3, so either order of working gives 1280 and 600. The next
    // pair leaves remainders: 2002 / 3 = 667 and 1402 / 3 = 467, where dividing first would give
    // 666 and 466.
    EXPECT_EQ(WindowRestoreRect(1920, 900), (WindowRect{0, 0, 1280, 600}));
    EXPECT_EQ(WindowRestoreRect(1001, 701), (WindowRect{0, 0, 667, 467})) << "not 2 x (1001 / 3) = 666";
}

TEST(ViewCommandRules, HandCursorOverActingButtonsAndHotSpots)
{
    // Runs from one below the lowest accepted kind to beyond both upper limits: 5 and 6 show the
    // hand on a button but not on a hot spot, 7 and 8 on neither.
    for (int kind = -1; kind <= 8; ++kind) {
        CQVButton button;
        // The rule reads the type code as well as the class, so the test sets it explicitly.
        button.typeCode = dcs::graphics::type_code::CQVButton;
        button.actionKind = kind;
        EXPECT_EQ(ShowsHandCursor(button), kind >= 0 && kind <= 6) << "button kind " << kind;
        CHot hot;
        hot.typeCode = dcs::graphics::type_code::CHot;
        hot.actionKind = kind;
        EXPECT_EQ(ShowsHandCursor(hot), kind >= 0 && kind <= 4) << "hot spot kind " << kind;
    }
    dcs::graphics::CText text;
    EXPECT_FALSE(ShowsHandCursor(text));
}

TEST(ViewCommandRules, AHeldPressIsReleasedWhenThePointerLeavesIt)
{
    // Left and top belong to the rectangle, right and bottom do not: x 49 is inside and x 50 is
    // outside.
    const CRect pressed{10, 20, 50, 60};
    EXPECT_EQ(PendingReleasePoint(pressed, true, 5, 30), (CPoint{11, 21}));
    EXPECT_EQ(PendingReleasePoint(pressed, true, 50, 30), (CPoint{11, 21})) << "the right edge is outside";
    EXPECT_EQ(PendingReleasePoint(pressed, true, 30, 60), (CPoint{11, 21})) << "the bottom edge is outside";
    EXPECT_FALSE(PendingReleasePoint(pressed, true, 10, 20)) << "inside";
    EXPECT_FALSE(PendingReleasePoint(pressed, true, 49, 59)) << "inside";
    EXPECT_FALSE(PendingReleasePoint(pressed, false, 5, 30)) << "no press pending";
    // The press is pending and the pointer lies outside, so the empty rectangle is all that
    // prevents a release.
    EXPECT_FALSE(PendingReleasePoint(CRect{}, true, 5, 30)) << "empty rectangle";
}

TEST(ViewCommandRules, OnlyPlainFileNamesLeadIntoThePictureFolder)
{
    // The folder and its contents are removed when this object goes out of scope.
    const QTemporaryDir scratch;
    ASSERT_TRUE(scratch.isValid());
    const auto folder = std::filesystem::path(scratch.path().toStdString()) / "nav_rules_graph";
    std::filesystem::create_directories(folder);
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // lookups begin.
    std::ofstream(folder / "Main.grap") << "x";
    EXPECT_EQ(PictureInFolder(folder, "Main.grap"), folder / "Main.grap");
    // The result carries the spelling found on disk, not the one asked for.
    EXPECT_EQ(PictureInFolder(folder, "main.GRAP"), folder / "Main.grap") << "found without regard to case";
    EXPECT_EQ(PictureInFolder(folder, "new.grap"), folder / "new.grap") << "a missing file keeps its name";
    // Both slash styles, a drive prefix, a bare parent step and an empty name are all refused,
    // whatever system the test runs on.
    for (const char* bad : {"", "..", "../x.grap", "..\\x.grap", "sub/x.grap", "sub\\x.grap", "C:x.grap", "/etc/passwd"})
        EXPECT_FALSE(PictureInFolder(folder, bad)) << bad;
}

} // namespace
