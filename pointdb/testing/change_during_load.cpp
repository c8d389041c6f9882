// The change-during-load table: the file's two versions, the changes, and the checks of what the
// reader made of each.
#include "pointdb/testing/change_during_load.h"

#include "platform/file/file.h"
#include "pointdb/point_database.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <semaphore>
#include <thread>
#include <sys/stat.h>
#include <unistd.h>

namespace dcs::testing {

namespace {

constexpr int kPoints = 20000;

// A database of one process station and `kPoints` analog inputs whose tags all have the same
// length: two of them with other prefixes and station numbers (1 to 9) have the same size.
Bytes manyPoints(const std::string& prefix, std::int32_t station)
{
    PointDatabase db;
    db.leadWord = -1;
    db.networkAddress = "192.168." + std::to_string(station) + ".255";
    db.recordCounts[0] = 1;
    auto node = std::make_shared<CNodeProp>();
    node->m_station = station;
    db.listNodeProp.AddTail(std::move(node));
    for (int i = 0; i < kPoints; ++i) {
        auto p = std::make_shared<CDataAI>();
        p->m_pointNumber = i + 1;
        p->m_station = station;
        char tag[16];
        std::snprintf(tag, sizeof tag, "%06d", i);
        p->m_tag = prefix + tag;
        p->m_description = "给水泵出口压力";
        db.listDataAI.AddTail(std::move(p));
    }
    return storePointDatabase(db);
}

void writeBytes(const std::filesystem::path& file, const Bytes& data)
{
    std::filesystem::create_directories(file.parent_path());
    writeFileAtomic(file, data);
}

// Writes `data` over the file in place, as a copy onto an existing file does: the file is cut to
// nothing, then written from its start.
void copyOver(const std::filesystem::path& file, const Bytes& data)
{
    std::FILE* f = std::fopen(file.c_str(), "r+b");
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(::ftruncate(::fileno(f), 0), 0);
    ASSERT_EQ(std::fwrite(data.data(), 1, data.size(), f), data.size());
    ASSERT_EQ(std::fclose(f), 0);
}

// Waits until the system's file clock has passed the file's change time, so that a change of the
// file's metadata made next shows as a new change time.
void afterTheChangeTime(const std::filesystem::path& file)
{
    struct stat st {};
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    const auto passed = [&st] {
        timespec now{};
        ::clock_gettime(CLOCK_REALTIME_COARSE, &now);
        return now.tv_sec > st.st_ctim.tv_sec || (now.tv_sec == st.st_ctim.tv_sec && now.tv_nsec > st.st_ctim.tv_nsec);
    };
    while (!passed() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

// The file's modification time an hour back: a copy over it or a touch now gives it a new time.
void deployedAWhileAgo(const std::filesystem::path& file)
{
    std::filesystem::last_write_time(file, std::filesystem::file_time_type::clock::now() - std::chrono::hours(1));
}

} // namespace

void expectChangesDuringLoadRefusedOrLoadedWhole(const std::filesystem::path& file, const ChunkedDatabaseReader& reader)
{
    const Bytes original = manyPoints("AI", 1);
    const Bytes other = manyPoints("XI", 2);
    ASSERT_EQ(other.size(), original.size());
    ASSERT_GT(original.size(), 3 * CArchive::kDefaultChunk) << "a whole load reads the file in several chunks";

    // Left alone, the file loads through its chunks; the last chunk the reader reads ends where
    // the rows below change the file "once every chunk is read".
    writeBytes(file, other);
    const ReaderOutcome ofOther = reader(file, [](std::uint64_t) {});
    writeBytes(file, original);
    std::uint64_t chunks = 0, lastChunkEnd = 0;
    const ReaderOutcome whole = reader(file, [&](std::uint64_t bytesRead) {
        ++chunks;
        lastChunkEnd = bytesRead;
    });
    ASSERT_TRUE(whole.loaded) << whole.message;
    ASSERT_NE(whole.taken, "");
    ASSERT_NE(whole.taken, ofOther.taken) << "the two versions are told apart";
    ASSERT_GE(chunks, 1u);

    // The path's file as it is replaced or its metadata changed without writing it: the reader goes
    // on with the file it opened.
    const std::filesystem::path beside = file.string() + ".new";
    const auto linkedAndUnlinked = [&] {
        afterTheChangeTime(file);
        std::filesystem::create_hard_link(file, beside);
        std::filesystem::remove(beside);
    };
    const auto renamedOver = [&] {
        writeBytes(beside, other);
        afterTheChangeTime(file);
        std::filesystem::rename(beside, file);
    };
    const auto modeChanged = [&] {
        using std::filesystem::perms;
        afterTheChangeTime(file);
        std::filesystem::permissions(file, perms::owner_read | perms::owner_write);
        std::filesystem::permissions(file,
                                     perms::owner_read | perms::owner_write | perms::group_read | perms::others_read);
    };
    const auto touched = [&] {
        std::filesystem::last_write_time(file, std::filesystem::file_time_type::clock::now());
    };
    struct Case {
        const char* name;
        std::function<void()> change;
        bool afterTheLastChunk; // else after the first
        bool refused;           // else loaded whole
    };
    const Case cases[] = {
        {"cut to half", [&] { std::filesystem::resize_file(file, original.size() / 2); }, false, true},
        {"cut to nothing", [&] { std::filesystem::resize_file(file, 0); }, false, true},
        {"cut by a byte once every chunk is read", [&] { std::filesystem::resize_file(file, original.size() - 1); },
         true, true},
        // Only a new modification time shows this (or a touch: the reader cannot tell them apart).
        {"another database of the same size copied over it", [&] { copyOver(file, other); }, false, true},
        {"grown once every chunk is read", [&] { std::filesystem::resize_file(file, original.size() + 100); }, true,
         true},
        {"its time set alone (a touch)", touched, false, true},
        {"its time set alone once every chunk is read", touched, true, true},
        {"a hard link made and removed", linkedAndUnlinked, false, false},
        {"a hard link made and removed once every chunk is read", linkedAndUnlinked, true, false},
        {"another database renamed over the path", renamedOver, false, false},
        {"the mode changed", modeChanged, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeBytes(file, original);
        deployedAWhileAgo(file);

        // Another thread changes the file between two chunks; the load waits for it.
        std::binary_semaphore chunkRead{0}, changed{0};
        std::thread writer([&] {
            chunkRead.acquire();
            c.change();
            changed.release();
        });
        bool waited = false;
        const ReaderOutcome r = reader(file, [&](std::uint64_t bytesRead) {
            if (!waited && (!c.afterTheLastChunk || bytesRead == lastChunkEnd)) {
                waited = true;
                chunkRead.release();
                changed.acquire();
            }
        });
        if (!waited)
            chunkRead.release();
        writer.join();
        ASSERT_TRUE(waited);

        if (!c.refused) {
            EXPECT_TRUE(r.loaded) << r.message;
            EXPECT_EQ(r.taken, whole.taken) << "the file opened, whole, not one renamed over it";
            continue;
        }
        EXPECT_FALSE(r.loaded);
        EXPECT_EQ(r.taken, "") << "nothing of a file changed while it was read is kept";
        EXPECT_NE(r.message.find("点数据库文件" + file.string() + "在读取时被改写，请稍后重试。"), std::string::npos)
            << r.message;
    }
}

} // namespace dcs::testing
