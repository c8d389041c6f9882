// PelmonB as a program offscreen: SIGTERM ends it in order (status 0) once it runs, and with status
// 1 while the box of a first picture it cannot open (missing or damaged) is shown during its
// start-up - the line it writes before that box tells when the box is up; a stop at any moment of
// its start or its end, a second one among them, never ends it by the signal.
#include "platform/file/file.h"
#include "platform/ipc/program_window.h"
#include "platform/ipc/testing/scratch_session.h"
#include "platform/ipc/testing/stop_moments.h"
#include "platform/process/process.h"
#include "station/pelmonb/app/pelmonb_app.h"
#include "station/pelmonb/app/testing/pelmonb_program_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

using namespace dcs;
using namespace std::chrono_literals;

namespace {

std::string ReadText(const std::filesystem::path& p)
{
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

struct PelmonBProgram : ::testing::Test {
    PelmonBProgram() { station::pelmonb::test::WriteProgramFolder(home); }

    // PelmonB with its standard error in a file.
    ChildProcess Run()
    {
        std::filesystem::remove(err);
        const std::string program = (std::filesystem::path(std::getenv("DCS_BIN")) / "PelmonB").string();
        return ChildProcess::start("/bin/sh", {"-c", "exec \"$0\" 2>\"$PELMONB_ERR\"", program},
                                   {"QT_QPA_PLATFORM=offscreen", "DCS_HOME=" + home.string(), "PELMONB_ERR=" + err.string()});
    }

    ipctest::ScratchSession session;
    const std::filesystem::path home = session.dir() / "home";
    const std::filesystem::path graph = home / "Project" / "Graph";
    const std::filesystem::path err = session.dir() / "pelmonb.err";
};

TEST_F(PelmonBProgram, SigtermEndsItInOrderAlsoWhileAStartUpBoxIsShown)
{
    {
        SCOPED_TRACE("running");
        ChildProcess pelmonb = Run();
        EXPECT_TRUE(ipctest::waitFor([] { return ipc::findProgramWindow(station::pelmonb::kApplicationName).has_value(); }, 30s));
        EXPECT_EQ(pelmonb.terminate(10s), 0) << ReadText(err);
    }
    const std::filesystem::path start = graph / "start.grap";
    const Bytes whole = readFile(start);
    for (const bool damaged : {false, true}) {
        SCOPED_TRACE(damaged ? "damaged" : "missing");
        if (damaged)
            writeFileAtomic(start, ByteView(whole.data(), whole.size() / 2));
        else
            std::filesystem::remove(start);
        ChildProcess pelmonb = Run();
        EXPECT_TRUE(ipctest::waitFor([&] { return ReadText(err).find("start.grap") != std::string::npos; }, 30s))
            << ReadText(err);
        EXPECT_TRUE(pelmonb.signal(SIGTERM));
        const auto status = pelmonb.wait(10s);
        if (!status)
            pelmonb.terminate(1s);
        EXPECT_EQ(status, 1) << ReadText(err);
    }
}

// A stop at any moment, from the first statement on, ends it in order (status 0, or 1 during a
// start-up box), never by the signal: also a second one 10 ms after the first, during its teardown.
TEST_F(PelmonBProgram, AStopAtAnyMomentEndsItInOrder)
{
    for (const ipctest::StopMoment& moment : ipctest::stopMoments()) {
        SCOPED_TRACE(moment.name);
        const std::optional<int> status = ipctest::stopAt(moment, [&] { return Run(); }, [] {
            return ipc::findProgramWindow(station::pelmonb::kApplicationName).has_value();
        });
        ASSERT_TRUE(status) << ReadText(err);
        EXPECT_TRUE(*status == 0 || *status == 1) << *status << "\n" << ReadText(err);
    }
}

} // namespace
