// Durable appending: new files and folders, appends, failures cut back, and the power-cut layer.
#include "platform/file/durable_append.h"
#include "platform/file/file.h"
#include "platform/file/testing/power_cut_file_ops.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <unistd.h>

using namespace dcs;

namespace {

std::filesystem::path freshFolder(const char* tag)
{
    std::string pattern = (std::filesystem::temp_directory_path() / (std::string(tag) + "_XXXXXX")).string();
    EXPECT_NE(::mkdtemp(pattern.data()), nullptr);
    return pattern;
}

std::string text(const std::filesystem::path& p)
{
    const Bytes b = readFile(p);
    return std::string(b.begin(), b.end());
}

} // namespace

TEST(DurableAppend, CreatesAppendsAndCutsBack)
{
    const auto dir = freshFolder("durable_append");
    const auto file = dir / "a" / "b" / "unit.rec";
    DurableAppendFile f;
    ASSERT_FALSE(f.open(file));
    EXPECT_FALSE(f.exists()); // made by the first unit, with its folders
    ASSERT_FALSE(f.append(asBytes("one ")));
    ASSERT_FALSE(f.append(asBytes("two ")));
    EXPECT_EQ(f.size(), 8u);
    EXPECT_EQ(text(file), "one two ");
    ASSERT_FALSE(f.truncate(4));
    EXPECT_EQ(text(file), "one ");
    f.close();

    // Reopened: appended behind what is there.
    DurableAppendFile g;
    ASSERT_FALSE(g.open(file));
    EXPECT_EQ(g.size(), 4u);
    ASSERT_FALSE(g.append(asBytes("three")));
    EXPECT_EQ(text(file), "one three");
    g.close();

    // A file where a folder is needed: below it, and as a folder to be made.
    DurableAppendFile h;
    EXPECT_EQ(h.open(file / "x").error, ENOTDIR);
    ASSERT_FALSE(h.open(dir / "a" / "b" / "c.rec"));
    std::filesystem::remove_all(dir / "a" / "b");
    { std::ofstream(dir / "a" / "b") << "file"; }
    const FileFailure fail = h.append(asBytes("x"));
    EXPECT_EQ(fail.error, ENOTDIR);
    EXPECT_STREQ(fail.step, "mkdir");
    std::filesystem::remove_all(dir);
}

TEST(DurableAppend, PowerCutKeepsSyncedUnitsAndNames)
{
    const auto dir = freshFolder("durable_power_cut");
    dcs::testing::PowerCutFileOps ops(7);
    {
        DurableAppendFile f(ops);
        ASSERT_FALSE(f.open(dir / "new" / "one.rec"));
        ASSERT_FALSE(f.append(asBytes("synced")));
        ops.cutPowerAfter(1); // the write of the next unit goes, its sync does not
        EXPECT_TRUE(f.append(asBytes(std::string(3000, 'x'))));
        EXPECT_TRUE(ops.powerIsCut());
    }
    // The folder and the file were synced with the first unit; of the second, at most a part is
    // there, or zeros.
    const std::string after = text(dir / "new" / "one.rec");
    ASSERT_GE(after.size(), 6u);
    EXPECT_EQ(after.substr(0, 6), "synced");
    for (std::size_t i = 6; i < after.size(); ++i)
        ASSERT_TRUE(after[i] == 'x' || after[i] == '\0') << i;

    // A file synced, but whose folder was not synced after it was made: its name is lost.
    dcs::testing::PowerCutFileOps ops2(8);
    {
        DurableAppendFile f(ops2);
        ASSERT_FALSE(f.open(dir / "later" / "two.rec"));
        ops2.cutPowerAfter(6); // stat-free: mkdir, open and fsync of the parent, open, write, fdatasync
        EXPECT_TRUE(f.append(asBytes("lost")));
    }
    EXPECT_FALSE(std::filesystem::exists(dir / "later" / "two.rec"));
    std::filesystem::remove_all(dir);
}
