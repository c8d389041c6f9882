// Durable appending: new files and folders, appends, failures cut back, and the power-cut layer.
#include "platform/file/durable_append.h"
#include "platform/file/file.h"
#include "platform/file/testing/power_cut_file_ops.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fcntl.h>
#include <set>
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

    // A file synced, but whose folder was not synced after it was made: its name may be lost, or
    // there with its synced bytes.
    std::set<bool> outcomes;
    for (std::uint32_t seed = 1; seed <= 16; ++seed) {
        const auto later = dir / ("later" + std::to_string(seed));
        dcs::testing::PowerCutFileOps ops2(seed);
        {
            DurableAppendFile f(ops2);
            ASSERT_FALSE(f.open(later / "two.rec"));
            ops2.cutPowerAfter(6); // stat-free: mkdir, open and fsync of the parent, open, write, fdatasync
            EXPECT_TRUE(f.append(asBytes("lost")));
        }
        const bool kept = std::filesystem::exists(later / "two.rec");
        if (kept) {
            EXPECT_EQ(text(later / "two.rec"), "lost");
        }
        outcomes.insert(kept);
    }
    EXPECT_EQ(outcomes.size(), 2u) << "the cut keeps an unsynced name in some runs and not in others";
    std::filesystem::remove_all(dir);
}

TEST(DurableAppend, PowerCutTakesEachUnsyncedNameChangeOrNot)
{
    // A file linked to a second name and a new file renamed over its first name, the folder not
    // synced after: each name holds what it held at the folder's last sync or what it holds now,
    // and never anything else.
    const auto dir = freshFolder("durable_names");
    std::set<std::pair<std::string, std::string>> seen;
    for (std::uint32_t seed = 1; seed <= 32; ++seed) {
        const auto folder = dir / std::to_string(seed);
        std::filesystem::create_directories(folder);
        const auto name = folder / "f";
        const auto second = folder / "f.old";
        const auto fresh = folder / "f.new";
        { std::ofstream(name) << "old"; }
        dcs::testing::PowerCutFileOps ops(seed);
        const int fd = ops.open(fresh.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(ops.write(fd, "new", 3), 3);
        ASSERT_EQ(ops.fsync(fd), 0);
        ops.close(fd);
        ASSERT_EQ(ops.link(name.c_str(), second.c_str()), 0);
        ASSERT_EQ(ops.rename(fresh.c_str(), name.c_str()), 0);
        ops.cutPower();
        EXPECT_LT(ops.rename(name.c_str(), fresh.c_str()), 0) << "a stopped machine renames nothing";
        const std::string under = text(name);
        const std::string kept = std::filesystem::exists(second) ? text(second) : "-";
        EXPECT_TRUE(under == "old" || under == "new") << under;
        EXPECT_TRUE(kept == "old" || kept == "-") << kept;
        EXPECT_TRUE(!std::filesystem::exists(fresh) || text(fresh) == "new");
        seen.insert({under, kept});
    }
    // Among them the order no sync holds: the rename on the disk, the link not.
    EXPECT_EQ(seen.count({"new", "-"}), 1u);
    EXPECT_EQ(seen.count({"old", "old"}), 1u);
    std::filesystem::remove_all(dir);
}
