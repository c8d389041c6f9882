// The main of the window tests gives the run a registry store and a configuration folder of its
// own: no user's settings reach a test, and no test writes into them.
#include "platform/registry/registry.h"

#include <QStandardPaths>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace dcs::ui {
namespace {

// The scratch folder of the run: private, and not in the user's home.
std::filesystem::path scratchFolder()
{
    const char* mark = std::getenv("DCS_TEST_SETTINGS");
    if (!mark)
        return {};
    return mark;
}

TEST(WindowTestMain, TheSettingsLieInAPrivateFolderOfTheRunsOwn)
{
    const std::filesystem::path scratch = scratchFolder();
    ASSERT_FALSE(scratch.empty()) << "no scratch folder for the settings";
    EXPECT_EQ(std::filesystem::status(scratch).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_all);
    EXPECT_EQ(std::filesystem::path(std::getenv("DCS_REGISTRY")).parent_path(), scratch);
    EXPECT_EQ(std::filesystem::path(std::getenv("XDG_CONFIG_HOME")).parent_path(), scratch);
    if (const char* home = std::getenv("HOME"))
        EXPECT_FALSE(scratch.string().starts_with(std::filesystem::path(home).string() + "/"));
}

TEST(WindowTestMain, TheRegistryIsAStoreOfTheRunsOwn)
{
    const char* named = std::getenv("DCS_REGISTRY");
    ASSERT_NE(named, nullptr) << "the store falls back to the user's own";
    const std::filesystem::path store = registry::storeFile();
    EXPECT_EQ(store, std::filesystem::path(named));
    if (const char* home = std::getenv("HOME"))
        EXPECT_NE(store, std::filesystem::path(home) / ".config" / "dcs" / "registry.reg");
}

TEST(WindowTestMain, QtKeepsItsSettingsInAFolderOfTheRunsOwn)
{
    const char* config = std::getenv("XDG_CONFIG_HOME");
    ASSERT_NE(config, nullptr) << "Qt's settings go to the user's own folder";
    EXPECT_EQ(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation), QString::fromLocal8Bit(config));
}

} // namespace
} // namespace dcs::ui
