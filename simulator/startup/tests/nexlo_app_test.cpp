// Nexlo's start-up: the simulator instance from the command line, one program at a time, the
// point database's place, and the addresses.
#include "simulator/startup/nexlo_app.h"
#include "platform/file/file.h"
#include "platform/registry/registry.h"
#include "platform/settings/settings.h"
#include "platform/shm/testing/leftover_areas.h"
#include "simulator/testing/fake_simulator_host.h"
#include "simulator/testing/recording_log.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <unistd.h>

namespace dcs::simulator {
namespace {

namespace fs = std::filesystem;
using testing::FakeSimulatorHost;

// Runs CNexloApp against a private world: a temporary program folder, a registry file and a shared
// memory prefix of its own, all named after the process and the test. The dialogs are replaced by
// hooks that answer from the fixture's fields and record their calls, and messages go to a
// recording log. A test creates files, registry values and fake hosts first, then starts the app
// or calls one step of it, and checks the path, the instance and the messages.
class NexloAppTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // The process number and the test name keep tests that run side by side from sharing a
        // lock, an area or a registry.
        const std::string tag = "nexloapp" + std::to_string(::getpid()) + "_" + name;
        root = fs::temp_directory_path() / tag;
        fs::remove_all(root);
        folder = root / "bin";
        fs::create_directories(folder);
        ::setenv("DCS_SHM_PREFIX", (tag + "_").c_str(), 1);
        ::setenv("DCS_REGISTRY", (root / "registry.reg").c_str(), 1);
        hooks.addressSource = [] { return std::vector<std::uint32_t>{0xC0A80105}; }; // 192.168.1.5
        hooks.addressDialog = [](CBroadcastAddressDlg&) { return false; };
        // The app keeps its own copy of the hooks. They reach the fixture through this, so a test
        // can change chosen or answer after the app has been built.
        hooks.chooseDatabaseFile = [this]() -> std::optional<fs::path> {
            ++chooserCalls;
            return chosen;
        };
        hooks.ask = [this](const Message& m) {
            asked.push_back(m.text);
            return answer;
        };
    }
    void TearDown() override
    {
        // The instance lock and areas of the prefix.
        shmtest::removeLeftoversWithPrefix(settings::shmPrefix());
        ::unsetenv("DCS_SHM_PREFIX");
        ::unsetenv("DCS_REGISTRY");
        fs::remove_all(root);
    }

    void touch(const fs::path& p) const
    {
        // LocateDatabase only asks whether the file exists, so its content does not matter.
        fs::create_directories(p.parent_path());
        writeFileAtomic(p, std::string("db"));
    }
    // programPath has to end with a slash to match, since the app compares it with its folder
    // written that way.
    void storeInRegistry(const std::string& database, const std::string& programPath) const
    {
        const auto key = registry::Key::create(registry::Hive::LocalMachine, kRegistryKey);
        ASSERT_TRUE(key);
        key->set(kDatabaseFileValue, database);
        key->set(kProgramPathValue, programPath);
    }

    fs::path root, folder;
    testing::RecordingLog log;
    StartupHooks hooks;
    std::optional<fs::path> chosen;
    int chooserCalls = 0;
    bool answer = true;
    std::vector<std::string> asked;
};

TEST_F(NexloAppTest, CommandLineEndingIn12OpensInstance12AndTheAddressesFollow)
{
    touch(folder / "RDB_E.rdb");
    // Instance 3 is present as well and has the lower number, so only the command line can lead to
    // 12.
    FakeSimulatorHost three(3, {std::nullopt, "A3"}, {std::nullopt}, 2, 1);
    FakeSimulatorHost twelve(12, {std::nullopt, "A12", "B12"}, {std::nullopt, "D12"});
    CNexloApp app(folder, log, hooks);
    ASSERT_TRUE(app.InitInstance("nexlo 12"));
    EXPECT_TRUE(log.texts().empty());
    EXPECT_EQ(app.simulator().instance(), 12);
    EXPECT_EQ(app.simulator().tables().analog.name(2), "B12");
    EXPECT_EQ(app.databasePath(), folder / "RDB_E.rdb");
    const auto a = app.addresses().snapshot();
    EXPECT_EQ(a->controllerAddress, "192.168.1.5");
    EXPECT_EQ(a->broadcastAddress, "127.0.0.1");
    EXPECT_EQ(a->peerAddress, "192.168.1.5");
    EXPECT_EQ(app.localAddresses().entries, std::vector<std::string>{"192.168.1.5"});
    EXPECT_FALSE(fs::exists(folder / "Zalto.txt"));
}

TEST_F(NexloAppTest, EmptyCommandLineFindsTheFirstPresentInstance)
{
    touch(folder / "RDB_E.rdb");
    // Instance 21 is created before instance 4, so the result 4 shows that the lowest number wins,
    // not the oldest area.
    FakeSimulatorHost later(21, {std::nullopt}, {std::nullopt}, 4, 4);
    FakeSimulatorHost first(4, {std::nullopt, "A4"}, {std::nullopt}, 2, 1);
    CNexloApp app(folder, log, hooks);
    ASSERT_TRUE(app.InitInstance(""));
    EXPECT_EQ(app.simulator().instance(), 4);
}

TEST_F(NexloAppTest, OneProgramAtATimeWhateverItsInstance)
{
    touch(folder / "RDB_E.rdb");
    FakeSimulatorHost three(3, {std::nullopt, "A3"}, {std::nullopt}, 2, 1);
    FakeSimulatorHost twelve(12, {std::nullopt, "A12"}, {std::nullopt}, 2, 1);
    CNexloApp first(folder, log, hooks);
    ASSERT_TRUE(first.InitInstance("12"));
    // The lock is not tied to an instance: "3" is refused just like "12", although nobody uses
    // instance 3. Each attempt leaves one message.
    for (const char* line : {"12", "3"}) {
        CNexloApp second(folder, log, hooks);
        EXPECT_FALSE(second.InitInstance(line)) << "the exchange's ports belong to the computer";
    }
    EXPECT_EQ(log.texts(), (std::vector<std::string>{"只能同时运行一个实例!", "只能同时运行一个实例!"}));
    // The first app still exists here, so it is ExitInstance, not the destructor, that has to give
    // up the lock.
    first.ExitInstance();
    CNexloApp second(folder, log, hooks);
    EXPECT_TRUE(second.InitInstance("3"));
    EXPECT_EQ(second.commandLine(), "3");
}

TEST_F(NexloAppTest, MissingAreasOrNoConfigurationEndTheStart)
{
    touch(folder / "RDB_E.rdb");
    {
        // The same app starts twice. Its second message is again about the areas and not about a
        // running program, so the lock from the first attempt is still its own.
        CNexloApp app(folder, log, hooks);
        EXPECT_FALSE(app.InitInstance(""));
        EXPECT_FALSE(app.InitInstance("nexlo 44"));
    }
    FakeSimulatorHost empty(8, {std::nullopt}, {std::nullopt}, 1, 1);
    FakeSimulatorHost::createArea("Global\\pvatsh9", Bytes(36, 0)); // instance 9: the rest missing
    CNexloApp app(folder, log, hooks);
    // OpenSimulatorMemory is called directly and needs neither the lock nor the database.
    EXPECT_FALSE(app.OpenSimulatorMemory("8"));
    EXPECT_FALSE(app.OpenSimulatorMemory("9"));
    // In order: no instance at all, 44 absent, 8 present but without a configuration, 9 with only
    // one of its areas. An incomplete instance is reported like an absent one.
    EXPECT_EQ(log.texts(), (std::vector<std::string>{"打开共享内存失败，请由QV启动该程序!",
                                                     "打开共享内存失败，请由QV启动该程序!",
                                                     "QV没有打开一个组态文件!",
                                                     "打开共享内存失败，请由QV启动该程序!"}));
    SharedMemory::remove("Global\\pvatsh9");
}

TEST_F(NexloAppTest, DatabaseInTheProgramFolderComesFirst)
{
    touch(folder / "RDB_E.rdb");
    touch(root / "other.rdb");
    // The registry entry is fully valid, with a matching folder and an existing file, so only the
    // order of the search can decide for the program folder.
    storeInRegistry((root / "other.rdb").string(), folder.string() + "/");
    CNexloApp app(folder, log, hooks);
    ASSERT_TRUE(app.LocateDatabase());
    EXPECT_EQ(app.databasePath(), folder / "RDB_E.rdb");
}

TEST_F(NexloAppTest, RegistryPathCountsOnlyFromTheSameProgramFolder)
{
    touch(root / "stored.rdb");
    // This file exists from the beginning, so the first check also shows that a matching registry
    // path goes before the project folder.
    touch(folder / "project" / "DataBase" / "RDB_E.rdb");
    storeInRegistry((root / "stored.rdb").string(), folder.string() + "/");
    CNexloApp app(folder, log, hooks);
    ASSERT_TRUE(app.LocateDatabase());
    EXPECT_EQ(app.databasePath(), root / "stored.rdb");

    // The program was moved: the stored path is ignored (compared byte for byte, case too).
    storeInRegistry((root / "stored.rdb").string(), folder.string() + "/X");
    // The same app searches again from the start; the path found before has no influence on the
    // result.
    ASSERT_TRUE(app.LocateDatabase());
    EXPECT_EQ(app.databasePath(), folder / "project" / "DataBase" / "RDB_E.rdb");
    EXPECT_EQ(chooserCalls, 0);
}

TEST_F(NexloAppTest, NoDatabaseAsksForOneAndStoresTheChoice)
{
    CNexloApp app(folder, log, hooks);
    // chosen is still empty, which stands for Cancel in the file dialog.
    EXPECT_FALSE(app.LocateDatabase());
    EXPECT_EQ(log.texts(), std::vector<std::string>{"请指定KR7700数据库文件所在位置!"});
    // The start ends at the database, before the areas are opened; instance 1 does not exist
    // either but is never reached.
    EXPECT_FALSE(app.InitInstance("1"));

    // The file is not created: the user's choice is taken without a check that it exists.
    chosen = root / "picked.rdb";
    ASSERT_TRUE(app.LocateDatabase());
    EXPECT_EQ(app.databasePath(), root / "picked.rdb");
    const auto key = registry::Key::open(registry::Hive::LocalMachine, kRegistryKey);
    ASSERT_TRUE(key);
    EXPECT_EQ(key->string(kDatabaseFileValue), (root / "picked.rdb").string());
    // The folder is stored with its final slash, the form LocateDatabase compares with at the next
    // start.
    EXPECT_EQ(key->string(kProgramPathValue), folder.string() + "/");
}

TEST_F(NexloAppTest, ResettingTheDatabaseFileAsksAndCancelChangesNothing)
{
    touch(folder / "RDB_E.rdb");
    CNexloApp app(folder, log, hooks);
    ASSERT_TRUE(app.LocateDatabase());
    // After No the file dialog must not even open. After Yes it opens, but with chosen empty it
    // counts as Cancel and the path stays.
    answer = false;
    EXPECT_FALSE(app.ResetDatabaseFile());
    EXPECT_EQ(chooserCalls, 0);
    answer = true;
    EXPECT_FALSE(app.ResetDatabaseFile());
    EXPECT_EQ(app.databasePath(), folder / "RDB_E.rdb");
    chosen = root / "new.rdb";
    EXPECT_TRUE(app.ResetDatabaseFile());
    EXPECT_EQ(app.databasePath(), root / "new.rdb");
    EXPECT_EQ(asked.front(), "更改默认KR7700数据库文件所在位置?\n注意:可能导致错误,请确认!");
    // The request to name a database belongs to the search at start-up; a reset asks its question
    // through the hook and logs nothing.
    EXPECT_TRUE(log.texts().empty());
}

} // namespace
} // namespace dcs::simulator
