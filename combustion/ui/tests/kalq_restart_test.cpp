// The restart after 720 minutes as processes: the new Kalq started by its full path runs on its own
// and ends in order on SIGTERM; the old one has closed without asking.
#include "combustion/testing/launcher_endpoint.h"
#include "kalq_fixture.h"

#include <QTest>

#include <csignal>
#include <sys/wait.h>

using namespace dcs;
using namespace dcs::combustion;
using namespace dcs::kalqtest;
using namespace std::chrono_literals;

namespace {

class KalqRestartTest : public KalqFixture {};

TEST_F(KalqRestartTest, TheRestartStartsKalqByFullPathAndEnds)
{
    const std::filesystem::path kalq = std::filesystem::path(DCS_BIN_DIR) / "Kalq";
    ASSERT_TRUE(std::filesystem::exists(kalq));
    start();
    kalqtest::LauncherEndpoint launcher;
    frame().SetRestartProgram(kalq);
    frame().Restart().setMinutes(720);
    frame().OnTimer(3);
    ASSERT_TRUE(frame().RestartedPid());
    const pid_t pid = *frame().RestartedPid();
    EXPECT_FALSE(frame().isVisible()) << "the old instance ended, without the exit dialog";
    EXPECT_EQ(std::filesystem::read_symlink("/proc/" + std::to_string(pid) + "/exe"), kalq);

    // The new instance runs: its first record reaches the launcher; SIGTERM ends it in order.
    const auto m = launcher.next(20s);
    EXPECT_TRUE(m && ipc::isCopyData(*m, ipc::copyDataTag("KR77")));
    ::kill(pid, SIGTERM);
    int status = -1;
    for (int i = 0; i < 2000 && ::waitpid(pid, &status, WNOHANG) == 0; ++i)
        QTest::qWait(10);
    ASSERT_TRUE(WIFEXITED(status)) << "ended by the signal itself: " << status;
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

} // namespace
