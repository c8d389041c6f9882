#include "platform/shm/shm.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <sys/mman.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

using namespace dcs;

class ShmTest : public ::testing::Test {
protected:
    void SetUp() override { ::setenv("DCS_SHM_PREFIX", ("shmtest" + std::to_string(::getpid()) + "_").c_str(), 1); }
    void TearDown() override
    {
        SharedMemory::remove("AREA");
        ::unsetenv("DCS_SHM_PREFIX");
    }
};

TEST_F(ShmTest, FirstCreatorGetsZerosAndLaterOpenersSeeItsBytes)
{
    auto a = SharedMemory::createOrOpen("AREA", 4096);
    EXPECT_TRUE(a.created());
    for (auto b : a.bytes())
        ASSERT_EQ(b, 0);
    a.data()[10] = 42;
    auto b = SharedMemory::createOrOpen("AREA", 4096);
    EXPECT_FALSE(b.created());
    EXPECT_EQ(b.data()[10], 42);
    auto r = SharedMemory::open("AREA", 0, SharedMemory::Access::ReadOnly);
    EXPECT_EQ(r.size(), 4096u);
    EXPECT_EQ(r.data()[10], 42);
    struct stat st {};
    ASSERT_EQ(::stat(("/dev/shm" + SharedMemory::objectName("AREA")).c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0660u);
}

TEST_F(ShmTest, AreaLeftSmallerFromEarlierRunIsGrown)
{
    {
        auto a = SharedMemory::createOrOpen("AREA", 100);
        a.data()[5] = 7;
    }
    auto b = SharedMemory::createOrOpen("AREA", 8192);
    EXPECT_EQ(b.size(), 8192u);
    EXPECT_EQ(b.data()[5], 7);
    EXPECT_EQ(b.data()[8000], 0);
}

TEST_F(ShmTest, OpeningMissingOrTooSmallAreaFails)
{
    EXPECT_FALSE(SharedMemory::exists("AREA"));
    EXPECT_THROW(SharedMemory::open("AREA", 10, SharedMemory::Access::ReadOnly), ShmError);
    auto a = SharedMemory::createOrOpen("AREA", 100);
    EXPECT_TRUE(SharedMemory::exists("AREA"));
    EXPECT_THROW(SharedMemory::open("AREA", 200, SharedMemory::Access::ReadOnly), ShmError);
}

// The moment between an area's creation and its sizing: readers neither see it nor fail on it.
TEST_F(ShmTest, AnAreaNotYetSizedIsAbsentForExistsAndAwaitedByOpen)
{
    const std::string object = SharedMemory::objectName("AREA");
    const int fd = ::shm_open(object.c_str(), O_RDWR | O_CREAT | O_EXCL, 0600);
    ASSERT_GE(fd, 0);
    EXPECT_FALSE(SharedMemory::exists("AREA"));
    std::thread creator([fd] {
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        EXPECT_EQ(::ftruncate(fd, 4096), 0);
    });
    const SharedMemory r = SharedMemory::open("AREA", 4096, SharedMemory::Access::ReadOnly);
    creator.join();
    ::close(fd);
    EXPECT_EQ(r.size(), 4096u);
    EXPECT_TRUE(SharedMemory::exists("AREA"));
}

// An area whose creator died between creating and sizing it stays empty: open waits for it once,
// and later opens (a reader that retries on a timer) fail at once. Made anew, it is awaited again.
TEST_F(ShmTest, AnAreaLeftEmptyIsAwaitedOnlyOnce)
{
    const std::string object = SharedMemory::objectName("AREA");
    const auto leaveEmpty = [&object] {
        const int fd = ::shm_open(object.c_str(), O_RDWR | O_CREAT | O_EXCL, 0600);
        ASSERT_GE(fd, 0);
        ::close(fd);
    };
    leaveEmpty();
    const std::uint64_t before = SharedMemory::sizingPauses();
    EXPECT_THROW(SharedMemory::open("AREA", 4096, SharedMemory::Access::ReadOnly), ShmError);
    const std::uint64_t firstWait = SharedMemory::sizingPauses() - before;
    EXPECT_GT(firstWait, 0u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_THROW(SharedMemory::open("AREA", 4096, SharedMemory::Access::ReadOnly), ShmError);
        EXPECT_THROW(SharedMemory::open("AREA", 0, SharedMemory::Access::ReadWrite), ShmError);
    }
    EXPECT_EQ(SharedMemory::sizingPauses() - before, firstWait) << "no further wait for the same area";

    // Sized by a creator after all, it opens.
    auto creator = SharedMemory::createOrOpen("AREA", 4096);
    EXPECT_EQ(SharedMemory::open("AREA", 4096, SharedMemory::Access::ReadOnly).size(), 4096u);

    // Removed and left empty by a new creator: a new area, given its wait.
    SharedMemory::remove("AREA");
    leaveEmpty();
    EXPECT_THROW(SharedMemory::open("AREA", 4096, SharedMemory::Access::ReadOnly), ShmError);
    EXPECT_EQ(SharedMemory::sizingPauses() - before, 2 * firstWait);
}
