#include "platform/settings/settings.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <utility>

namespace {

using namespace dcs;

struct ScopedVariable {
    ScopedVariable(const char* name, const char* value) : m_name(name)
    {
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    ~ScopedVariable() { ::unsetenv(m_name); }
    const char* m_name;
};

TEST(Settings, NumbersOutsideTheirRangeOrMalformedTakeTheDefault)
{
    struct Case {
        const char* value;
        int priority;
    } cases[] = {{nullptr, 10}, {"", 10}, {"0", 0}, {"1", 1}, {"99", 99}, {"100", 10}, {"-1", 10},
                 {"5x", 10}, {"x", 10}, {"99999999999999999999", 10}};
    for (const Case& c : cases) {
        ScopedVariable v("DCS_SCAN_PRIORITY", c.value);
        EXPECT_EQ(settings::scanPriority(), c.priority) << (c.value ? c.value : "(unset)");
    }
}

TEST(Settings, LogBoundWithinItsRange)
{
    const std::pair<const char*, std::uintmax_t> cases[] = {
        {nullptr, 10485760}, {"4096", 4096}, {"4095", 10485760}, {"1073741824", 1073741824},
        {"1073741825", 10485760}, {"1e6", 10485760}};
    for (const auto& [value, bytes] : cases) {
        ScopedVariable v("DCS_LOG_MAX_BYTES", value);
        EXPECT_EQ(settings::logMaxBytes(), bytes) << (value ? value : "(unset)");
    }
}

TEST(Settings, CommandAndReplyIdleTimeoutsWithinTheirRange)
{
    const std::pair<const char*, std::chrono::seconds (*)()> settings[] = {
        {"DCS_COMMAND_IDLE_TIMEOUT_S", settings::commandIdleTimeout},
        {"DCS_REPLY_IDLE_TIMEOUT_S", settings::replyIdleTimeout}};
    const std::pair<const char*, long> cases[] = {{nullptr, 300}, {"1", 1}, {"0", 300}, {"86400", 86400},
                                                  {"86401", 300}, {"2m", 300}};
    for (const auto& [name, read] : settings)
        for (const auto& [value, seconds] : cases) {
            ScopedVariable v(name, value);
            EXPECT_EQ(read().count(), seconds) << name << "=" << (value ? value : "(unset)");
        }
}

TEST(Settings, PointServerBoundAndIdleTimeoutWithinTheirRanges)
{
    const std::pair<const char*, std::size_t> bounds[] = {{nullptr, 16}, {"1", 1}, {"0", 16}, {"1000", 1000},
                                                          {"1001", 16}, {"8 ", 16}};
    for (const auto& [value, bound] : bounds) {
        ScopedVariable v("DCS_QVXDB_MAX_CONNECTIONS", value);
        EXPECT_EQ(settings::qvxdbMaxConnections(), bound) << (value ? value : "(unset)");
    }
    const std::pair<const char*, long> timeouts[] = {{nullptr, 300}, {"1", 1}, {"0", 300}, {"86400", 86400},
                                                     {"86401", 300}, {"-3", 300}};
    for (const auto& [value, seconds] : timeouts) {
        ScopedVariable v("DCS_QVXDB_IDLE_TIMEOUT_S", value);
        EXPECT_EQ(settings::qvxdbIdleTimeout().count(), seconds) << (value ? value : "(unset)");
    }
}

TEST(Settings, HistoryPortOffsetWithinItsRange)
{
    const std::pair<const char*, int> cases[] = {{nullptr, 0}, {"0", 0}, {"20000", 20000}, {"64000", 64000},
                                                 {"64001", 0}, {"-1", 0}};
    for (const auto& [value, offset] : cases) {
        ScopedVariable v("DCS_HISTORY_PORT_OFFSET", value);
        EXPECT_EQ(settings::historyPortOffset(), offset) << (value ? value : "(unset)");
    }
}

TEST(Settings, StateLockTimeoutAndTexts)
{
    {
        ScopedVariable v("DCS_STATE_LOCK_TIMEOUT_MS", nullptr);
        EXPECT_EQ(settings::stateLockTimeout(), std::chrono::milliseconds(180000));
    }
    {
        ScopedVariable v("DCS_STATE_LOCK_TIMEOUT_MS", "250");
        EXPECT_EQ(settings::stateLockTimeout(), std::chrono::milliseconds(250));
    }
    {
        ScopedVariable v("DCS_STATE_LOCK_TIMEOUT_MS", "-5");
        EXPECT_EQ(settings::stateLockTimeout(), std::chrono::milliseconds(180000));
    }
    {
        ScopedVariable v("DCS_HOME", "");
        EXPECT_FALSE(settings::home());
    }
    {
        ScopedVariable v("DCS_SHM_PREFIX", "t1_");
        EXPECT_EQ(settings::shmPrefix(), "t1_");
    }
}

TEST(Settings, ControllerLoginDefaultsToTheControllersAccount)
{
    {
        ScopedVariable u("DCS_DPU_FTP_USER", nullptr);
        ScopedVariable p("DCS_DPU_FTP_PASSWORD", "");
        EXPECT_EQ(settings::dpuFtpUser(), "kemv");
        EXPECT_EQ(settings::dpuFtpPassword(), "kemv");
    }
    ScopedVariable u("DCS_DPU_FTP_USER", "eng");
    ScopedVariable p("DCS_DPU_FTP_PASSWORD", "other");
    EXPECT_EQ(settings::dpuFtpUser(), "eng");
    EXPECT_EQ(settings::dpuFtpPassword(), "other");
}

TEST(Settings, ExitPasswordsOfTheGuidanceDisplay)
{
    using Words = std::vector<std::string>;
    const struct {
        const char* value;
        Words words;
    } cases[] = {{nullptr, {"MORV", "TELKANOP"}},
                 {"", {"MORV", "TELKANOP"}},
                 {",,", {"MORV", "TELKANOP"}},
                 {"one", {"one"}},
                 {"a b,,C,", {"a b", "C"}}};
    for (const auto& c : cases) {
        ScopedVariable v("DCS_KALQ_EXIT_PASSWORDS", c.value);
        EXPECT_EQ(settings::kalqExitPasswords(), c.words) << (c.value ? c.value : "(unset)");
    }
}

} // namespace
