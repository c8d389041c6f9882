/*
 * Tests named locks on real files, with contention made inside one thread by opening the same file
 * twice and across processes by a forked child. The fixture puts the process id into the prefix,
 * so that test processes running side by side use different lock files, and removes the file after
 * each test.
 */
#include "platform/lock/file_lock.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;

struct LockFolder : ::testing::Test {
    void SetUp() override
    {
        ::setenv("DCS_SHM_PREFIX", ("lock_test_" + std::to_string(::getpid()) + "_").c_str(), 1);
        // The prefix must be set before this call, which builds the path from it.
        file = dcs::namedLockPath("Station7");
    }
    void TearDown() override
    {
        std::filesystem::remove(file);
        ::unsetenv("DCS_SHM_PREFIX");
    }
    std::filesystem::path file;
};

TEST_F(LockFolder, NameCarriesThePrefix)
{
    EXPECT_EQ(file.filename().string(), "lock_test_" + std::to_string(::getpid()) + "_Station7.lock");
}

TEST_F(LockFolder, SecondHolderWaitsUntilTheFirstReleases)
{
    auto first = dcs::FileLock::tryAcquire(file);
    ASSERT_TRUE(first);
    EXPECT_FALSE(dcs::FileLock::tryAcquire(file)) << "a second open of the file is another holder";
    EXPECT_FALSE(dcs::FileLock::acquire(file, 30ms));
    bool cancelledAsked = false;
    // The callback returns the value it assigns, so the first question already cancels and the ten
    // seconds are not waited out.
    EXPECT_FALSE(dcs::FileLock::acquire(file, 10s, [&] { return cancelledAsked = true; }));
    EXPECT_TRUE(cancelledAsked);
    first->release();
    EXPECT_TRUE(dcs::FileLock::acquire(file, 30ms));
}

// A wait longer than the clock can count up to waits as long as it is not cancelled; it does not
// give up at once as if its deadline had passed.
TEST_F(LockFolder, AWaitBeyondTheClocksRangeWaitsUntilCancelled)
{
    auto first = dcs::FileLock::tryAcquire(file);
    ASSERT_TRUE(first);
    // With a clock of 64-bit nanoseconds, the first value still converts but overflows once added
    // to the present time; the second overflows in the conversion itself.
    for (const auto timeout : {std::chrono::milliseconds(9223372036854LL), std::chrono::milliseconds::max()}) {
        int asked = 0;
        EXPECT_FALSE(dcs::FileLock::acquire(file, timeout, [&] { return ++asked == 3; }));
        EXPECT_EQ(asked, 3) << timeout.count();
    }
}

TEST_F(LockFolder, LockOfAProcessThatDiesIsFree)
{
    const pid_t child = ::fork();
    if (child == 0) {
        // _exit() runs no destructors, so release() is not called and the kernel frees the lock by
        // closing the descriptor.
        auto held = dcs::FileLock::tryAcquire(file);
        ::_exit(held ? 0 : 1); // ends without releasing
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // Status 0 proves that the child did hold the lock; without it the last check would prove
    // nothing.
    ASSERT_EQ(WEXITSTATUS(status), 0);
    EXPECT_TRUE(dcs::FileLock::tryAcquire(file));
}

} // namespace
