// The main of the window tests: a QApplication (offscreen in the tests' environment) with the rules
// every window program installs, then every test.
#include "platform/ui/dialog_opening.h"
#include "platform/ui/focused_button_return.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include <unistd.h>

namespace {

// The settings of the run: the registry store and the user's configuration folder (where Qt keeps
// what its file dialogs remember) in a scratch folder of their own, removed at the end; so that no
// user's own settings reach a test and no test writes into them, also where the user's session
// names them. The programs a test starts inherit them, and a test program started by another keeps
// its starter's.
constexpr const char* kScratchMark = "DCS_TEST_SETTINGS";

class ScratchSettings {
public:
    ScratchSettings()
    {
        if (std::getenv(kScratchMark) && std::getenv("DCS_REGISTRY") && std::getenv("XDG_CONFIG_HOME"))
            return;
        std::string pattern = (std::filesystem::temp_directory_path() / "dcscfgXXXXXX").string();
        if (!::mkdtemp(pattern.data())) {
            std::perror("cannot make a scratch folder for the settings");
            return;
        }
        m_dir = pattern;
        ::setenv("DCS_REGISTRY", (m_dir / "registry.reg").c_str(), 1);
        ::setenv("XDG_CONFIG_HOME", (m_dir / "config").c_str(), 1);
        ::setenv(kScratchMark, m_dir.c_str(), 1);
    }
    ~ScratchSettings()
    {
        // Only by the process that made it, not by a child that forked from it.
        if (m_dir.empty() || ::getpid() != m_owner)
            return;
        std::error_code ec;
        std::filesystem::remove_all(m_dir, ec);
    }
    ScratchSettings(const ScratchSettings&) = delete;
    ScratchSettings& operator=(const ScratchSettings&) = delete;

    bool ready() const { return std::getenv(kScratchMark) != nullptr; }

private:
    std::filesystem::path m_dir;
    pid_t m_owner = ::getpid();
};

} // namespace

int main(int argc, char** argv)
{
    const ScratchSettings settings;
    if (!settings.ready())
        return 1;
    QApplication app(argc, argv);
    dcs::ui::installDialogOpeningSelection();
    dcs::ui::installFocusedButtonReturn();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
