/*
 * Checks that file contents are replaced whole or not at all, for one write, a copy, and a set of
 * files replaced together. Each test works in its own folder under the temporary directory, with
 * the process id in its name so that runs side by side stay apart, and removes it at its end.
 * Failures are provoked with a missing source, a missing parent folder or a folder standing where
 * a file should go. Reading the files back shows which contents won, and counting folder entries
 * shows whether temporaries stayed behind.
 */
#include "platform/file/file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>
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
    // One entry means that neither the first write nor the one over an existing file left a
    // temporary beside it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}), 1);
    EXPECT_THROW(readFile(dir / "missing"), FileError);
    // Missing parent folders are an error here; the write does not create them.
    EXPECT_THROW(writeFileAtomic(dir / "no" / "such" / "x", std::string_view("x")), FileError);
    std::filesystem::remove_all(dir);
}

TEST(File, CopyReplacesTheTargetWhole)
{
    auto dir = std::filesystem::temp_directory_path() / ("file_copy_test_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    writeFileAtomic(dir / "from", std::string_view("copied bytes"));
    // The old target has 24 characters and the copy 12, so a copy written over it without cutting
    // the rest would leave a visible tail.
    writeFileAtomic(dir / "to", std::string_view("older and longer content"));
    copyFileAtomic(dir / "from", dir / "to");
    Bytes got = readFile(dir / "to");
    EXPECT_EQ(std::string(got.begin(), got.end()), "copied bytes");
    EXPECT_THROW(copyFileAtomic(dir / "missing", dir / "to"), FileError);
    // The failed copy from a missing source must leave the target as the first copy made it.
    got = readFile(dir / "to");
    EXPECT_EQ(std::string(got.begin(), got.end()), "copied bytes");
    std::filesystem::remove_all(dir);
}

TEST(File, FilesReplacedTogetherAllOrNone)
{
    auto dir = std::filesystem::temp_directory_path() / ("file_set_test_" + std::to_string(::getpid()));
    // The exact entry counts below need an empty folder, so anything left under the same process
    // id goes first.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    auto text = [&](const char* name) {
        Bytes b = readFile(dir / name);
        return std::string(b.begin(), b.end());
    };
    auto entries = [&] { return std::distance(std::filesystem::directory_iterator(dir), {}); };
    const std::string_view one = "new one", two = "new two", three = "new three";
    // The last target is the parameter, so the same set can succeed with a free name or fail at
    // its third file.
    auto set = [&](const char* last) {
        return std::vector<FileReplacement>{{dir / "one", asBytes(one)}, {dir / "two", asBytes(two)},
                                            {dir / last, asBytes(three)}};
    };

    // All three written: the old one and two replaced, three created.
    writeFileAtomic(dir / "one", std::string_view("old one"));
    writeFileAtomic(dir / "two", std::string_view("old two"));
    replaceFilesTogether(set("three"));
    EXPECT_EQ(text("one"), "new one");
    EXPECT_EQ(text("two"), "new two");
    EXPECT_EQ(text("three"), "new three");
    EXPECT_EQ(entries(), 3);

    // The last cannot be replaced (a folder stands there): the first two keep their old contents,
    // and nothing else is left behind.
    writeFileAtomic(dir / "one", std::string_view("old one"));
    writeFileAtomic(dir / "two", std::string_view("old two"));
    std::filesystem::remove(dir / "three");
    std::filesystem::create_directories(dir / "folder");
    EXPECT_THROW(replaceFilesTogether(set("folder")), FileError);
    EXPECT_EQ(text("one"), "old one");
    EXPECT_EQ(text("two"), "old two");
    // The three are one, two and the folder.
    EXPECT_EQ(entries(), 3);

    // A file that did not exist before is not left behind either.
    std::filesystem::remove(dir / "two");
    // Now "one" has old contents to get back while "two" has none, so undoing means restoring the
    // first and removing the second.
    EXPECT_THROW(replaceFilesTogether(set("folder")), FileError);
    EXPECT_EQ(text("one"), "old one");
    EXPECT_FALSE(std::filesystem::exists(dir / "two"));
    EXPECT_EQ(entries(), 2);

    // A temporary that cannot be written (no such folder) changes nothing.
    std::vector<FileReplacement> missing{{dir / "one", asBytes(one)}, {dir / "no" / "x", asBytes(two)}};
    EXPECT_THROW(replaceFilesTogether(missing), FileError);
    EXPECT_EQ(text("one"), "old one");
    EXPECT_EQ(entries(), 2);
    std::filesystem::remove_all(dir);
}
