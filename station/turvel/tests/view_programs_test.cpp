// The picture menu's programs through the real view: each starts the stub beside the station's own
// executable by full path, in the station's program folder, with no arguments.
#include "platform/ui/programs.h"
#include "station/turvel/pelmon_view.h"
#include "station/turvel/turvel_texts.h"
#include "sample_plant/stub_programs/stub_programs.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>

namespace dcs::station {
namespace {

// Runs the view's six program commands against stub executables in a scratch folder and checks how
// each was started. The stubs and the programs folder override must be in place before the first
// command, and each start is awaited before the next command goes out.
TEST(TurvelMenuPrograms, EachCommandStartsItsProgramFromTheProgramsFolder)
{
    char pattern[] = "/tmp/view_programs_XXXXXX";
    const std::filesystem::path home = mkdtemp(pattern);
    const std::filesystem::path bin = home / "bin";
    stubtest::StubPrograms stubs(bin, {"Ignivo", "Alarm", "Probex", "Trend", "Database", "Dovo"});
    const dcs::ui::ScopedProgramsFolder beside(bin);
    ::setenv("DCS_HOME", home.c_str(), 1);
    TurvelStation station;
    station.programFolder = home;
    station.receivePictures = false;
    CPelmonDoc document;
    std::ostringstream text;
    StreamLog log{&text};
    // One log serves as both boxes and lines, so the empty text checked at the end covers both
    // outputs.
    CPelmonView view(station, document, log, log);

    const struct {
        int id;
        const char* program;
    } cases[] = {
        {cmd::kStart, "Ignivo"},    {cmd::kAlarm, "Alarm"},       {cmd::kDiagnosis, "Probex"},
        {cmd::kTrend, "Trend"},     {cmd::kDatabase, "Database"}, {cmd::kDovo, "Dovo"},
    };
    for (const auto& c : cases) {
        view.OnCommand(c.id);
        // The program runs as a separate process, so its start is awaited for up to ten seconds.
        const auto start = stubs.waitForStart(c.program, std::chrono::seconds(10));
        ASSERT_TRUE(start) << c.program;
        // The list holds the full path alone, which rules out further arguments.
        EXPECT_EQ(start->argv, std::vector<std::string>{(bin / c.program).string()}) << c.program;
        EXPECT_EQ(start->workingFolder, home) << c.program;
    }
    EXPECT_EQ(text.str(), "");
    std::filesystem::remove_all(home);
}

} // namespace
} // namespace dcs::station
