// The state-file commands through the command processor on bare tables: DSN and DIN delete this
// station's files; IRW and SNP need a running controller's threads.
#include "controller/commands/tests/command_fixture.h"
#include "controller/testing/run_file_builder.h"
#include "controller/testing/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

TEST(StateFileCommands, DsnAndDinDeleteThroughTheProcessor)
{
    fixture::TempFolder home("state_commands");
    fixture::CommandStation s(fixture::RunFileBuilder().bytes(), {}, 3);
    s.tables->settings.programFolder = home.path;
    std::filesystem::create_directories(home.path / "ZALTO" / "IC" / "Node3");
    std::filesystem::create_directories(home.path / "ZALTO" / "Snap" / "Node3");
    const auto ic = home.write("ZALTO/IC/Node3/Init_3Node_1SN.simini", {1});
    const auto snap1 = home.write("ZALTO/Snap/Node3/Snap_3Node_1SN.simsnp", {1});
    const auto snap2 = home.write("ZALTO/Snap/Node3/Snap_3Node_2SN.simsnp", {1});
    s.run({fixture::Frame("DSN", 3).i32(0), fixture::Frame("DSN", 3).i32(2)});
    EXPECT_TRUE(std::filesystem::exists(snap1));
    EXPECT_FALSE(std::filesystem::exists(snap2));
    s.run({fixture::Frame("DIN", 3).i32(-1)});
    EXPECT_FALSE(std::filesystem::exists(ic));
    EXPECT_TRUE(std::filesystem::exists(snap1));
    // Without a running controller the save and load commands have no threads to run in.
    s.run({fixture::Frame("IRW", 3).i32(1).i32(1)});
    EXPECT_EQ(s.flags.icSaving.load(), 0);
    EXPECT_NE(s.logText.str().find("state-file command without a running controller"), std::string::npos);
}

} // namespace
