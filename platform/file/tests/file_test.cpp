#include "platform/file/file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

using namespace dcs;

TEST(File, AtomicWriteReplacesFileAndLeavesNoTemporary)
{
    auto dir = std::filesystem::temp_directory_path() / ("file_test_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    auto file = dir / "a.bin";
    writeFileAtomic(file, std::string_view("old"));
    writeFileAtomic(file, std::string_view("new content"));
    Bytes got = readFile(file);
    EXPECT_EQ(std::string(got.begin(), got.end()), "new content");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}), 1);
    EXPECT_THROW(readFile(dir / "missing"), FileError);
    EXPECT_THROW(writeFileAtomic(dir / "no" / "such" / "x", std::string_view("x")), FileError);
    std::filesystem::remove_all(dir);
}

TEST(File, CopyReplacesTheTargetWhole)
{
    auto dir = std::filesystem::temp_directory_path() / ("file_copy_test_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    writeFileAtomic(dir / "from", std::string_view("copied bytes"));
    writeFileAtomic(dir / "to", std::string_view("older and longer content"));
    copyFileAtomic(dir / "from", dir / "to");
    Bytes got = readFile(dir / "to");
    EXPECT_EQ(std::string(got.begin(), got.end()), "copied bytes");
    EXPECT_THROW(copyFileAtomic(dir / "missing", dir / "to"), FileError);
    got = readFile(dir / "to");
    EXPECT_EQ(std::string(got.begin(), got.end()), "copied bytes");
    std::filesystem::remove_all(dir);
}
