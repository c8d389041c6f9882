// The rules of Kalq's shell without windows: the exit passwords, the restart count and start,
// the about box's figures, the empty document and the recent-file list.
#include "combustion/core/exit_password.h"
#include "combustion/core/kalq_document.h"
#include "combustion/core/kalq_texts.h"
#include "combustion/core/machine_info.h"
#include "combustion/core/restart.h"
#include "platform/ipc/testing/scratch_session.h"
#include "platform/registry/registry.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

using namespace dcs;
using namespace dcs::combustion;

namespace {

// Checks the shell's rules by calling them directly, with no dialog or main window. Password and
// restart tests work on plain values and the process environment, while the document and
// recent-file tests run inside a scratch session whose folder and profile they write to. The
// machine figures are tested with fixed byte counts first and then against the running Linux
// system.
TEST(ExitPassword, ExactAndCaseSensitive)
{
    ::unsetenv("DCS_KALQ_EXIT_PASSWORDS");
    const struct {
        const char* typed;
        bool closes;
    } cases[] = {{"MORV", true}, {"TELKANOP", true}, {"morv", false}, {"", false},
                 {"MORV ", false}, {" MORV", false}, {"MORVTELKANOP", false}, {"TELKANO", false}};
    for (const auto& c : cases)
        EXPECT_EQ(IsExitPassword(c.typed), c.closes) << '"' << c.typed << '"';

    ::setenv("DCS_KALQ_EXIT_PASSWORDS", "Zx9,other", 1);
    // The setting is a comma-separated list, and it takes effect although earlier calls in this
    // process used the defaults.
    EXPECT_TRUE(IsExitPassword("Zx9"));
    EXPECT_TRUE(IsExitPassword("other"));
    EXPECT_FALSE(IsExitPassword("MORV")) << "the setting replaces the defaults";
    ::unsetenv("DCS_KALQ_EXIT_PASSWORDS");
}

TEST(Restart, DueFromThe721stMinuteOn)
{
    RestartCounter counter;
    // 720 ticks of a minute, twelve hours, pass without a restart; the next is the first that asks
    // for one.
    for (int minute = 1; minute <= 720; ++minute)
        ASSERT_FALSE(counter.Tick()) << minute;
    EXPECT_TRUE(counter.Tick());
    EXPECT_TRUE(counter.Tick()) << "tried again a minute later when it could not start";
    // Counting goes on after the restart is due: 720 + 2 = 722.
    EXPECT_EQ(counter.minutes(), 722);
}

TEST(Restart, OnlyAFullPathThatStartsCounts)
{
    EXPECT_FALSE(StartNewInstance("Kalq").pid) << "never through a search";
    EXPECT_FALSE(StartNewInstance("").pid);
    const StartResult missing = StartNewInstance("/nonexistent/Kalq");
    EXPECT_FALSE(missing.pid);
    EXPECT_NE(missing.error.find("/nonexistent/Kalq"), std::string::npos) << missing.error;
    EXPECT_TRUE(OwnExecutable().is_absolute());
    // The name of this test's own executable; renaming the test target breaks this line.
    EXPECT_EQ(OwnExecutable().filename(), "combustion_core_tests");
}

TEST(MachineInfo, MemoryAndFreeSpaceTexts)
{
    // Odd bytes are dropped: 8 GiB + 1023 bytes is still 8388608 KB.
    EXPECT_EQ(PhysicalMemoryText(8ull * 1024 * 1024 * 1024 + 1023), "8388608 KB");
    EXPECT_EQ(FreeSpaceText(2048 * 1024 + 1023, "/"), "2048 KB Free on /:");
    EXPECT_EQ(FreeSpaceText(std::nullopt, "/"), "Unavailable");
    EXPECT_EQ(FreeSpaceText("/nonexistent/folder"), "Unavailable");
    EXPECT_NE(PhysicalMemoryText(), "0 KB");
    EXPECT_EQ(MountPointOf("/proc/self"), std::filesystem::path("/proc"));
    EXPECT_EQ(MountPointOf("/"), std::filesystem::path("/"));
    EXPECT_FALSE(MountPointOf("/nonexistent/folder"));
    // The proc file system has no storage, so a real query gives a fixed answer of 0, distinct
    // from "Unavailable".
    const std::string here = FreeSpaceText("/proc");
    EXPECT_EQ(here, "0 KB Free on /proc:");
}

TEST(KalqDocument, OpensAsNothingAndSavesAnEmptyFile)
{
    ipctest::ScratchSession session;
    const auto file = session.dir() / "guidance.kalq";
    CKalqDoc doc;
    std::string error;
    EXPECT_TRUE(doc.OnNewDocument());
    // The file does not exist yet, so opening fails and fills in the error.
    EXPECT_FALSE(doc.OnOpenDocument(file, error));
    EXPECT_FALSE(error.empty());
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // next open.
    std::ofstream(file) << "anything";
    EXPECT_TRUE(doc.OnOpenDocument(file, error));
    EXPECT_EQ(doc.pathName(), file);
    // Saving over the 8 bytes written above must leave length 0, which shows that the old content
    // is cut off.
    EXPECT_TRUE(doc.OnSaveDocument(file, error)) << error;
    EXPECT_EQ(std::filesystem::file_size(file), 0u);
    EXPECT_FALSE(doc.OnSaveDocument(session.dir() / "no" / "such.kalq", error));
}

TEST(KalqDocument, FourRecentFilesInTheProgramsProfile)
{
    ipctest::ScratchSession session;
    RecentFileList list;
    list.Load();
    EXPECT_TRUE(list.files().empty());
    // After /d the list is d c b a; /e pushes out /a, leaving e d c b; the second /c moves to the
    // front without a duplicate.
    for (const char* f : {"/a", "/b", "/c", "/d", "/e", "/c"})
        list.Add(f);
    const std::vector<std::string> expected = {"/c", "/e", "/d", "/b"};
    EXPECT_EQ(list.files(), expected);
    EXPECT_EQ(registry::profileString("Local AppWizard-Generated Applications", "Kalq", "Recent File List", "File1", ""),
              "/c");
    // A second list sees the entries with no explicit save, so Add itself writes the profile.
    RecentFileList again;
    again.Load();
    EXPECT_EQ(again.files(), expected);
}

} // namespace
