// The manager's allowed peers from the point database: its operator stations, or, when the database
// cannot be taken, one line that says why and names the file.
#include "controller_tools/zalto/requests/manager_peers.h"
#include "controller_tools/zalto/core/tests/zalto_fixture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <functional>

namespace {

using namespace dcs;
using namespace dcs::zalto;
namespace fs = std::filesystem;

TEST(ManagerPeers, TheOperatorStationsOfTheDatabaseOrOneLineThatSaysWhyNot)
{
    const std::string station = "10.77.3.30";
    const auto writeDatabase = [&](const fs::path& file) {
        fixture::writePointDatabase(file, {1, 2}, {station}, "10.77.3.0");
        // Deployed a while ago: a copy over it now gives it a new time.
        fs::last_write_time(file, fs::file_time_type::clock::now() - std::chrono::hours(1));
    };
    // A copy of the same file over it in place: cut to nothing, then written from its start.
    const auto copiedOver = [](const fs::path& file) {
        const Bytes bytes = [&] {
            std::FILE* f = std::fopen(file.c_str(), "rb");
            Bytes b(fs::file_size(file));
            EXPECT_EQ(std::fread(b.data(), 1, b.size(), f), b.size());
            std::fclose(f);
            return b;
        }();
        std::FILE* f = std::fopen(file.c_str(), "wb");
        ASSERT_NE(f, nullptr);
        ASSERT_EQ(std::fwrite(bytes.data(), 1, bytes.size(), f), bytes.size());
        ASSERT_EQ(std::fclose(f), 0);
    };
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> prepare;
        std::function<void(const fs::path&)> whileRead; // null: left alone
        const char* said;                               // null: nothing said, the station allowed
    };
    const Case cases[] = {
        {"read whole", writeDatabase, nullptr, nullptr},
        {"written in place while it is read", writeDatabase, copiedOver, "在读取时被改写，请稍后重试。"},
        {"damaged", [&](const fs::path& file) {
             writeDatabase(file);
             fs::resize_file(file, fs::file_size(file) - 5);
         }, nullptr, "data ends"},
        {"a folder in its place", [](const fs::path& file) { fs::create_directories(file); }, nullptr, "cannot read"},
        {"missing", [](const fs::path&) {}, nullptr, "not found"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fixture::TempFolder folder;
        const fs::path file = folder.path() / "Project" / "Database" / "RDB_E.rdb";
        fs::create_directories(file.parent_path());
        c.prepare(file);
        fixture::RecordingLog log;
        bool changed = false;
        const PeerFilter filter = managerPeerFilter(folder.path(), file, "", log, [&](std::uint64_t) {
            if (c.whileRead && !changed) {
                changed = true;
                c.whileRead(file);
            }
        });
        const bool allowed = filter.allowed(*parseDottedAddress(station));
        const std::vector<std::string> lines = log.shownTexts();
        if (!c.said) {
            EXPECT_TRUE(allowed);
            EXPECT_TRUE(lines.empty());
            continue;
        }
        EXPECT_FALSE(allowed);
        ASSERT_EQ(lines.size(), 1u) << "said once";
        EXPECT_EQ(lines[0].rfind("Zalto: no operator stations are allowed peers: ", 0), 0u) << lines[0];
        EXPECT_NE(lines[0].find(file.string()), std::string::npos) << lines[0];
        EXPECT_NE(lines[0].find(c.said), std::string::npos) << lines[0];
    }
}

} // namespace
