/*
 * Checks path mapping on a small real folder tree, and the choice of the program folder with and
 * without DCS_HOME.
 */
#include "platform/paths/paths.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

using namespace dcs;
namespace fs = std::filesystem;

class PathsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id keeps test programs running at the same time out of each other's folder.
        root = fs::temp_directory_path() / ("paths_test_" + std::to_string(::getpid()));
        fs::create_directories(root / "Project" / "DataBase");
        std::ofstream(root / "Project" / "DataBase" / "Rdb_e.rdb") << "x";
    }
    void TearDown() override { fs::remove_all(root); }
    fs::path root;
};

TEST_F(PathsTest, FindsExistingComponentsWithoutRegardToCase)
{
    EXPECT_EQ(resolvePath(root, "\\Project\\DataBase\\Rdb_e.rdb"), root / "Project/DataBase/Rdb_e.rdb");
    // The result carries the spelling found on disk, not the one asked for.
    EXPECT_EQ(resolvePath(root, "PROJECT\\DATABASE\\RDB_E.RDB"), root / "Project/DataBase/Rdb_e.rdb");
    EXPECT_EQ(resolvePath(root, "project/database"), root / "Project/DataBase");
}

TEST_F(PathsTest, NewComponentsKeepTheGivenSpelling)
{
    // Project exists and takes its spelling from disk, while Fbd and the file do not exist and
    // keep theirs.
    EXPECT_EQ(resolvePath(root, "PROJECT\\Fbd\\ps_5.fbd"), root / "Project/Fbd/ps_5.fbd");
    EXPECT_EQ(resolvePath(root, "\\HisData\\Dovo\\"), root / "HisData/Dovo");
}

TEST_F(PathsTest, ProgramFolderFollowsEnvironmentAndTheExecutableFolderDoesNot)
{
    const fs::path own = fs::canonical("/proc/self/exe").parent_path();
    ::setenv("DCS_HOME", root.c_str(), 1);
    EXPECT_EQ(programFolder(), root);
    EXPECT_EQ(executableFolder(), own) << "the programs stay beside the executable";
    ::unsetenv("DCS_HOME");
    // With the variable removed, the program folder falls back to the executable's.
    EXPECT_EQ(programFolder(), own);
    EXPECT_EQ(executableFolder(), own);
}
