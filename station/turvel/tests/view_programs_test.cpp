// The picture menu's programs through the real view: each starts the program folder's stub by full
// path, in that folder, with no arguments.
#include "station/turvel/pelmon_view.h"
#include "station/turvel/turvel_texts.h"
#include "tools/stub_program/testing/stub_programs.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>

namespace dcs::station {
namespace {

TEST(TurvelMenuPrograms, EachCommandStartsItsProgramFromTheProgramFolder)
{
    char pattern[] = "/tmp/view_programs_XXXXXX";
    const std::filesystem::path home = mkdtemp(pattern);
    stubtest::StubPrograms stubs(home, {"Ignivo", "Alarm", "Probex", "Trend", "Database", "Dovo"});
    ::setenv("DCS_HOME", home.c_str(), 1);
    TurvelStation station;
    station.programFolder = home;
    station.receivePictures = false;
    CPelmonDoc document;
    std::ostringstream text;
    StreamLog log{&text};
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
        const auto start = stubs.waitForStart(c.program, std::chrono::seconds(10));
        ASSERT_TRUE(start) << c.program;
        EXPECT_EQ(start->argv, std::vector<std::string>{(home / c.program).string()}) << c.program;
        EXPECT_EQ(start->workingFolder, home) << c.program;
    }
    EXPECT_EQ(text.str(), "");
    std::filesystem::remove_all(home);
}

} // namespace
} // namespace dcs::station
