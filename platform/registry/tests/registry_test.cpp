/*
 * Exercises the registry through its public calls and through the raw text of the store file. The
 * fixture points DCS_REGISTRY at a file of its own, so the user's store is not touched. Some tests
 * write the file by hand and read it through Key, others write through Key and the profile
 * functions and look at the text and the file mode. The last test needs no file and takes a store
 * through formatStore and parseStore.
 */
#include "platform/registry/registry.h"
#include "platform/registry/registry_file.h"

#include "platform/file/file.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

using namespace dcs;
using namespace dcs::registry;

class RegistryStore : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id keeps the directories of simultaneous runs apart.
        dir = std::filesystem::temp_directory_path() / ("registry_test_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        // "sub" is not created here, so a first write through Key has to make the directory
        // itself.
        file = dir / "sub" / "registry.reg";
        ::setenv("DCS_REGISTRY", file.c_str(), 1);
    }
    void TearDown() override
    {
        ::unsetenv("DCS_REGISTRY");
        std::filesystem::remove_all(dir);
    }
    // The file as it lies on disk, read past the store's own parser.
    std::string text() const
    {
        const Bytes b = readFile(file);
        return std::string(b.begin(), b.end());
    }
    std::filesystem::path dir, file;
};

TEST_F(RegistryStore, ReadsTheTextFormWrittenByHand)
{
    // This file is written without the store's lock step, which would otherwise have made the
    // directory.
    std::filesystem::create_directories(file.parent_path());
    // The text is escaped twice, for C++ and for the store: the file holds Ignivo\"Wnd\\x, which
    // reads as Ignivo"Wnd\x.
    writeFileAtomic(file, std::string_view("; comment\r\n"
                                           "[HKEY_CURRENT_USER\\software\\Local KR7700 DCS\\KR7700启动\\Initialization]\r\n"
                                           "\"ClassName\"=\"Ignivo\\\"Wnd\\\\x\"\r\n"
                                           "\"bIgnivoRun\"=\"Yes\"\r\n"
                                           "\"IsOnline\"=dword:0000002a\r\n"
                                           "\"HelpID\"=hex:0c,01,ff\r\n"));
    // Key paths and value names ignore ASCII case; a trailing backslash is no component.
    auto key = Key::open(Hive::CurrentUser, "SOFTWARE\\local kr7700 dcs\\KR7700启动\\Initialization\\");
    ASSERT_TRUE(key);
    EXPECT_EQ(key->string("classname"), "Ignivo\"Wnd\\x");
    EXPECT_EQ(key->string("bIgnivoRun"), "Yes");
    EXPECT_EQ(key->integer("IsOnline"), 42u);
    EXPECT_EQ(key->string("IsOnline"), std::nullopt) << "an integer is no string";
    // The extra parentheses keep the macro from splitting its arguments at the commas inside the
    // braces.
    EXPECT_EQ(key->binary("HelpID"), (Binary{0x0C, 0x01, 0xFF}));
    EXPECT_EQ(key->value("Missing"), std::nullopt);
    EXPECT_TRUE(Key::open(Hive::CurrentUser, "software\\Local KR7700 DCS")) << "a parent of a stored key";
    EXPECT_FALSE(Key::open(Hive::CurrentUser, "software\\Local KR7700 DCS\\Dovo"));
    // The same path below the other hive is a different key.
    EXPECT_FALSE(Key::open(Hive::LocalMachine, "software\\Local KR7700 DCS\\KR7700启动\\Initialization"));
}

TEST_F(RegistryStore, WritesOwnerOnlyAndKeepsValuesOfOtherKeys)
{
    // There is no store file yet; that counts as an empty store, so the key is simply missing.
    EXPECT_FALSE(Key::open(Hive::LocalMachine, "SOFTWARE\\Data Relationship Table"));
    auto key = Key::create(Hive::LocalMachine, "SOFTWARE\\Data Relationship Table\\");
    ASSERT_TRUE(key);
    EXPECT_TRUE(key->set("KR7700DBFileName", std::string("/p/RDB_E.rdb")));
    EXPECT_TRUE(key->set("Nexlo Path", std::string("/p")));
    // The line feed in the value checks that control bytes survive the line-based text.
    EXPECT_TRUE(writeProfileString("Local KR7700 DCS", "Dovo", "Initialization", "ClassName", "Dovo:1\n2"));
    EXPECT_TRUE(writeProfileInt("Local KR7700 DCS", "Dovo", "Initialization", "Count", 7));
    EXPECT_TRUE(key->set("nexlo path", std::string("/q"))) << "replaces the value of the same name";

    EXPECT_EQ(profileString("Local KR7700 DCS", "Dovo", "Initialization", "ClassName", "None"), "Dovo:1\n2");
    EXPECT_EQ(profileString("Local KR7700 DCS", "Graphic", "Initialization", "ClassName", "None"), "None");
    EXPECT_EQ(profileInt("Local KR7700 DCS", "Dovo", "Initialization", "Count", 0), 7u);
    EXPECT_EQ(Key::open(Hive::LocalMachine, "software\\data relationship table")->string("Nexlo Path"), "/q");
    // An escape takes exactly two digits, so the "2" after \x0a remains a character of its own.
    EXPECT_NE(text().find("\"ClassName\"=\"Dovo:1\\x0a2\""), std::string::npos) << text();
    EXPECT_NE(text().find("\"Count\"=dword:00000007"), std::string::npos);

    struct stat st {};
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    // The mask leaves the permission bits and drops the file type.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    // This Key was made before the writes above and still works, because it holds a path and no
    // copy of the values.
    EXPECT_TRUE(key->remove("KR7700DBFileName"));
    EXPECT_EQ(key->string("KR7700DBFileName"), std::nullopt);
}

TEST_F(RegistryStore, DamagedStoreIsNeitherReadNorOverwritten)
{
    std::filesystem::create_directories(file.parent_path());
    // A dword needs eight digits and this one has two, so the whole store is refused, not just
    // this value.
    const std::string damaged = "[HKEY_CURRENT_USER\\a]\n\"x\"=dword:12\n";
    writeFileAtomic(file, std::string_view(damaged));
    EXPECT_FALSE(Key::open(Hive::CurrentUser, "a"));
    EXPECT_FALSE(Key::create(Hive::CurrentUser, "a"));
    EXPECT_FALSE(writeProfileString("K", "App", "S", "E", "v"));
    // Byte for byte the same: a writer that took the damaged file for an empty store would have
    // wiped it here.
    EXPECT_EQ(text(), damaged);

    // In turn: a value before any key, an unclosed key, an unclosed text, half a byte, an unknown
    // escape, an unknown kind of value and a missing "=".
    for (const char* bad : {"\"v\"=\"1\"\n", "[a\n", "[a]\n\"v\"=\"open\n", "[a]\n\"v\"=hex:1\n", "[a]\n\"v\"=\"\\q\"\n",
                            "[a]\n\"v\"=other\n", "[a]\n\"v\"\"1\"\n"})
        EXPECT_THROW(parseStore(bad), StoreError) << bad;
}

// Each write loads and rewrites the whole file, so without one lock over both steps a thread would
// write back an old copy and drop the values of the others. Four threads with 20 values each must
// leave all 80.
TEST_F(RegistryStore, WritersOfSeveralThreadsLoseNothing)
{
    std::vector<std::thread> threads;
    // The thread number is captured by value, since the loop variable changes while the threads
    // run.
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([t] {
            for (int i = 0; i < 20; ++i)
                writeProfileInt("K", "App" + std::to_string(t), "S", "V" + std::to_string(i), static_cast<std::uint32_t>(i));
        });
    for (auto& t : threads)
        t.join();
    // The fallback 999 lies outside the written 0 to 19, so a lost value cannot pass for a stored
    // one.
    for (int t = 0; t < 4; ++t)
        for (int i = 0; i < 20; ++i)
            EXPECT_EQ(profileInt("K", "App" + std::to_string(t), "S", "V" + std::to_string(i), 999), static_cast<std::uint32_t>(i));
}

TEST(RegistryText, FormatThenParseKeepsEveryByte)
{
    Store s;
    std::string all;
    // Bytes 1 to 255 cover the control bytes, the quote, the backslash and sequences that are no
    // valid UTF-8.
    for (int c = 1; c < 256; ++c)
        all += static_cast<char>(c);
    s.createKey("HKEY_CURRENT_USER\\k").set("v", all);
    // The second createKey finds the key made above, so both values end up in it. An empty binary
    // is written as a bare "hex:" and has to come back as a binary value.
    s.createKey("HKEY_CURRENT_USER\\k").set("b", Binary{});
    const Store back = parseStore(formatStore(s));
    EXPECT_EQ(std::get<std::string>(back.findKey("hkey_current_user\\K")->find("V")->value), all);
    EXPECT_EQ(std::get<Binary>(back.findKey("HKEY_CURRENT_USER\\k")->find("b")->value), Binary{});
}

} // namespace
