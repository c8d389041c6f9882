// The launcher check through the registry and a live window class, with its refusal message.
#include "platform/ipc/testing/scratch_session.h"
#include "platform/ipc/window_socket.h"
#include "platform/registry/registry.h"
#include "platform/ui/feedback.h"
#include "platform/ui/launcher_check.h"

#include <gtest/gtest.h>

#include <QCursor>
#include <QGuiApplication>

#include <optional>
#include <vector>

using namespace dcs;

namespace {

// Runs the launcher check over combinations of registry key, flag and live window, comparing the
// returned state and the logged messages with what each row expects. Every round starts from a
// removed registry file, writes the key if the row has one, opens the window if wanted, and only
// then asks. The second test nests two wait cursors and reads the application's override cursor
// after each step.
struct Collected : Log {
    std::vector<Message> shown;
    void Show(const Message& m) override { shown.push_back(m); }
};

TEST(LauncherCheck, RefusedUnlessTheFlagIsYesAndTheWindowLives)
{
    ipctest::ScratchSession session;
    const Message refusal{"请先运行Ignivo.exe程序，再运行本程序！", "", MessageKind::Error};
    const auto keyPath = ipc::programKeyPath(ipc::kLauncherProgram);

    const struct {
        const char* what;
        std::optional<std::string> run; // nothing: no key at all
        bool window;
        ipc::LauncherState state;
    } cases[] = {
        {"missing key", std::nullopt, true, ipc::LauncherState::NoKey},
        {"bIgnivoRun N", "N", true, ipc::LauncherState::NotRunning},
        {"bIgnivoRun empty", "", true, ipc::LauncherState::NotRunning},
        {"no live window", "Y", false, ipc::LauncherState::NoWindow},
        {"all good", "Y", true, ipc::LauncherState::Running},
    };
    for (const auto& c : cases) {
        // Otherwise the key written in one round would still be there in the next, and a row
        // without a key would depend on its place in the table.
        std::filesystem::remove(session.dir() / "registry.reg");
        // This tests for presence, not content: the empty flag still writes a key and gives
        // NotRunning, while nullopt writes none and gives NoKey.
        if (c.run) {
            auto key = registry::Key::create(registry::Hive::CurrentUser, keyPath);
            ASSERT_TRUE(key);
            key->set("ClassName", std::string("IgnivoWindow"));
            key->set("IsOnline", std::string("1"));
            key->set("bIgnivoRun", *c.run);
        }
        // Declared outside the if so that the window lives through the check and is gone before
        // the next round.
        std::optional<ipc::WindowClass> launcher;
        if (c.window)
            launcher.emplace("IgnivoWindow");
        Collected log;
        const auto status = ui::requireLauncher(log);
        EXPECT_EQ(status.state, c.state) << c.what;
        if (c.state == ipc::LauncherState::Running) {
            EXPECT_TRUE(log.shown.empty()) << c.what;
            EXPECT_TRUE(status.online);
        } else {
            // Comparing the whole list also proves that the refusal is shown just once, with the
            // same text whatever the reason.
            EXPECT_EQ(log.shown, std::vector<Message>{refusal}) << c.what;
        }
    }
}

TEST(WaitCursor, ShownWhileItLives)
{
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    {
        ui::WaitCursor outer;
        ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
        {
            ui::WaitCursor inner;
        }
        // Override cursors stack in Qt, so the end of the inner one must take off only its own.
        ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    }
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    ui::beep(); // harmless offscreen
}

} // namespace
