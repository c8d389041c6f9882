// The restart after 720 minutes as processes: the new Kalq started by its full path runs on its own
// and ends in order on SIGTERM; the old one has closed without asking. The restart tick that comes
// while the exit dialog is open (a close under way) starts one new Kalq and ends the old one.
#include "combustion/ui/exit_dlg.h"
#include "platform/file/file.h"
#include "platform/ipc/testing/launcher_endpoint.h"
#include "kalq_fixture.h"

#include <QTest>

#include <csignal>
#include <fstream>
#include <sys/wait.h>

using namespace dcs;
using namespace dcs::combustion;
using namespace dcs::kalqtest;
using namespace dcs::ipctest;
using namespace std::chrono_literals;

namespace {

class KalqRestartTest : public KalqFixture {};

TEST_F(KalqRestartTest, TheRestartStartsKalqByFullPathAndEnds)
{
    const std::filesystem::path kalq = std::filesystem::path(DCS_BIN_DIR) / "Kalq";
    ASSERT_TRUE(std::filesystem::exists(kalq));
    start();
    ipctest::LauncherEndpoint launcher;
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

// The restart tick every 20 ms while the exit dialog of a close is open: the program the restart
// starts (a script that counts its starts) is started once, the old instance closes, the dialog
// with it, and its timer starts nothing more. (It used to stay open, starting one more a tick.)
TEST_F(KalqRestartTest, TheRestartWhileTheExitDialogIsOpenStartsOneAndEndsTheOld)
{
    start();
    const std::filesystem::path starts = session.dir() / "starts.txt";
    const std::filesystem::path program = session.dir() / "Kalq";
    writeFileAtomic(program, "#!/bin/sh\necho started >> '" + starts.string() + "'\n");
    std::filesystem::permissions(program, std::filesystem::perms::owner_all);
    const auto startCount = [&] {
        std::ifstream in(starts);
        int n = 0;
        for (std::string line; std::getline(in, line);)
            ++n;
        return n;
    };
    frame().SetRestartProgram(program);
    frame().Restart().setMinutes(720); // the next tick passes the 720 minutes
    QTimer& tick = frame().RestartTimer();
    bool exitDialog = false;
    OnNextModal([&](QWidget* w) {
        exitDialog = qobject_cast<CExitDlg*>(w) != nullptr;
        tick.start(20);
    });
    QTimer::singleShot(0, &modals, [this] { frame().close(); });
    // Should the dialog stay, it is cancelled and the loop ended, so that the test ends.
    QTimer::singleShot(3000, &modals, [] {
        if (QWidget* m = QApplication::activeModalWidget())
            m->close();
    });
    QTimer::singleShot(4000, &modals, [] { QCoreApplication::exit(1); });
    EXPECT_EQ(QApplication::exec(), 0);
    EXPECT_TRUE(exitDialog);
    EXPECT_FALSE(frame().isVisible()) << "the old instance stayed";
    ASSERT_TRUE(frame().RestartedPid());
    ASSERT_TRUE(QTest::qWaitFor([&] { return startCount() >= 1; }, 10000));
    QTest::qWait(300); // further ticks, were the timer running
    EXPECT_EQ(startCount(), 1);
    EXPECT_FALSE(tick.isActive());
}

} // namespace
