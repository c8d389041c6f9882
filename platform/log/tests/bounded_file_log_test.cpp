// The bounded log file: its bound under a flood, its previous file, one line per message.
#include "platform/log/bounded_file_log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Each test starts in an empty folder: SetUp clears what an interrupted run may have left under
// the same name, and the process id keeps test processes running at the same time apart.
class BoundedFileLogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder = fs::temp_directory_path() / ("dcs_bounded_log_" + std::to_string(getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }
    static std::string read(const fs::path& file)
    {
        // Binary mode keeps newline bytes as they are, so the sizes and texts compared are exact.
        // A file that cannot be opened reads as an empty string.
        std::ifstream in(file, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }

    fs::path folder;
};

TEST_F(BoundedFileLogTest, AFloodKeepsTheFileAndItsPreviousWithinTheBound)
{
    auto log = dcs::BoundedFileLog::open(folder / "test_5.log", 100);
    ASSERT_TRUE(log);
    // Counting from 1000 to 1999 keeps every line at the same length, so ten lines fill the bound
    // of 100 exactly.
    for (int i = 0; i < 1000; ++i)
        log->message("line " + std::to_string(1000 + i)); // 10 bytes a line
    EXPECT_LE(fs::file_size(log->file()), 100u);
    EXPECT_LE(fs::file_size(log->previousFile()), 100u);
    // The newest lines are kept: 1990..1999 in the present file, 1980..1989 before them.
    EXPECT_EQ(read(log->file()).substr(0, 10), "line 1990\n");
    // A file may reach the bound itself, not merely stay below it.
    EXPECT_EQ(read(log->file()).size(), 100u);
    EXPECT_EQ(read(log->previousFile()).substr(0, 10), "line 1980\n");
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 2) << "no third file";
}

TEST_F(BoundedFileLogTest, OneLinePerMessageAndTheBoundCountsWhatIsThere)
{
    {
        // The temporary stream is closed at the end of the statement, so all 91 bytes are on disk
        // before the log opens the file.
        std::ofstream(folder / "x.log", std::ios::binary) << std::string(90, 'a') << '\n';
    }
    auto log = dcs::BoundedFileLog::open(folder / "x.log", 100);
    ASSERT_TRUE(log);
    log->Show({"forged\nline\r\x01 站", "cap", dcs::MessageKind::Warning});
    EXPECT_EQ(read(log->previousFile()), std::string(90, 'a') + '\n') << "91 + 25 bytes pass 100";
    EXPECT_EQ(read(log->file()), "cap: forged\\x0Aline\\x0D\\x01 站\n");
    // 99 characters and the newline make up the 100 bytes allowed.
    log->message(std::string(300, 'b'));
    EXPECT_EQ(read(log->file()), std::string(99, 'b') + '\n') << "a line beyond the bound keeps its head";
}

TEST_F(BoundedFileLogTest, AFolderThatIsNotThereOpensNothing)
{
    EXPECT_FALSE(dcs::BoundedFileLog::open(folder / "missing" / "x.log", 100));
}

} // namespace
