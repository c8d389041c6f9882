/*
 * Sets environment variables, calls the settings readers and compares what comes back, chiefly
 * from tables that pair the edges of a range with the values just beyond them. ScopedVariable puts
 * a variable in place for one case and removes it afterwards, so no case sees the value of the one
 * before. Where the report of a bad value matters too, saidOnReading() wraps the read and returns
 * what was printed. Those tests depend on what the process has already reported, so a value added
 * to one of them must not have been read earlier for the same variable.
 */
#include "platform/settings/settings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>

namespace {

using namespace dcs;

// Holds one variable at a value for the length of a scope. The destructor unsets it and does not
// bring back an earlier value, so whatever the test program inherited under that name is gone
// after the first use, and two guards for one name must not be nested.
struct ScopedVariable {
    ScopedVariable(const char* name, const char* value) : m_name(name)
    {
        // Null stands for an unset variable, which is a different case from "", a variable set to
        // nothing.
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    ~ScopedVariable() { ::unsetenv(m_name); }
    // Only the pointer is kept, so the name must outlive the guard; the tests pass string
    // literals.
    const char* m_name;
};

TEST(Settings, NumbersOutsideTheirRangeOrMalformedTakeTheDefault)
{
    // No accepted row expects 10, so a 10 can only come from the fallback. The last value
    // overflows a long and is refused through errno, while "100" and "-1" convert well and fail on
    // the range.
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
    // 4095 and 1073741825 lie one step outside the two limits. For "1e6" the conversion stops at
    // the e, so exponent notation is not taken as a million.
    const std::pair<const char*, std::uintmax_t> cases[] = {
        {nullptr, 10485760}, {"4096", 4096}, {"4095", 10485760}, {"1073741824", 1073741824},
        {"1073741825", 10485760}, {"1e6", 10485760}};
    for (const auto& [value, bytes] : cases) {
        ScopedVariable v("DCS_LOG_MAX_BYTES", value);
        EXPECT_EQ(settings::logMaxBytes(), bytes) << (value ? value : "(unset)");
    }
}

TEST(Settings, CommandIdleTimeoutWithinItsRange)
{
    // "2m" shows that units are not understood: it gives the default of 300 seconds, neither 2 nor
    // 120.
    const std::pair<const char*, long> cases[] = {{nullptr, 300}, {"1", 1}, {"0", 300}, {"86400", 86400},
                                                  {"86401", 300}, {"2m", 300}};
    for (const auto& [value, seconds] : cases) {
        ScopedVariable v("DCS_COMMAND_IDLE_TIMEOUT_S", value);
        EXPECT_EQ(settings::commandIdleTimeout().count(), seconds) << (value ? value : "(unset)");
    }
}

// What reading `read` twice with `name` set to `value` says on standard error (a variable and
// value is said once in a process: each case of a test uses its own).
template <class Read>
std::string saidOnReading(const char* name, const char* value, Read read)
{
    // The guard lives until the function returns, so both reads see the same value.
    ScopedVariable v(name, value);
    ::testing::internal::CaptureStderr();
    // The second read is what shows that a report is not repeated: if it printed again, the
    // returned text would hold two lines.
    read();
    read();
    return ::testing::internal::GetCapturedStderr();
}

// The value used, and the line said once (after the program's name) for a value that cannot be
// taken. No other case of this suite sets this variable.
TEST(Settings, ReplyIdleTimeoutSaysAValueItCannotTakeOnceWithTheValueUsed)
{
    // An empty line marks a value that is accepted, or unset, and must print nothing.
    const struct {
        const char* value;
        long seconds;
        const char* line;
    } cases[] = {
        {"0", 300, "DCS_REPLY_IDLE_TIMEOUT_S=\"0\" is not a whole number in 1..86400; 300 is used\n"},
        {"-1", 300, "DCS_REPLY_IDLE_TIMEOUT_S=\"-1\" is not a whole number in 1..86400; 300 is used\n"},
        {"86401", 300, "DCS_REPLY_IDLE_TIMEOUT_S=\"86401\" is not a whole number in 1..86400; 300 is used\n"},
        {"abc", 300, "DCS_REPLY_IDLE_TIMEOUT_S=\"abc\" is not a whole number in 1..86400; 300 is used\n"},
        {"", 300, "DCS_REPLY_IDLE_TIMEOUT_S=\"\" is not a whole number in 1..86400; 300 is used\n"},
        {"2m", 300, "DCS_REPLY_IDLE_TIMEOUT_S=\"2m\" is not a whole number in 1..86400; 300 is used\n"},
        {"99999999999999999999", 300,
         "DCS_REPLY_IDLE_TIMEOUT_S=\"99999999999999999999\" is not a whole number in 1..86400; 300 is used\n"},
        {nullptr, 300, ""},
        {"1", 1, ""},
        {"86400", 86400, ""}};
    for (const auto& c : cases) {
        // A std::string cannot be built from a null pointer, so the unset case gets a word of its
        // own.
        const std::string shown = c.value ? c.value : "(unset)";
        // No row expects -1, so a result that was never assigned would show as a failure.
        long seconds = -1;
        const std::string said = saidOnReading("DCS_REPLY_IDLE_TIMEOUT_S", c.value,
                                               [&] { seconds = settings::replyIdleTimeout().count(); });
        EXPECT_EQ(seconds, c.seconds) << shown;
        if (*c.line == '\0') {
            EXPECT_EQ(said, "") << shown;
            continue;
        }
        // The line starts with the name of the running program, which depends on the test binary,
        // so only the part after the first ": " is compared. The assertion must come first: npos +
        // 2 wraps round to 1, and substr() would then throw on an empty text.
        const auto colon = said.find(": ");
        ASSERT_NE(colon, std::string::npos) << shown << ": " << said;
        EXPECT_EQ(said.substr(colon + 2), c.line) << shown;
    }
}

TEST(Settings, EveryNumericSettingSaysAValueItCannotTake)
{
    // Lambdas without captures convert to plain function pointers, and dropping the results lets
    // readers of different return types share one table. A new numeric setting has to be added
    // here by hand to be covered.
    const std::pair<const char*, void (*)()> numeric[] = {
        {"DCS_STATE_LOCK_TIMEOUT_MS", [] { settings::stateLockTimeout(); }},
        {"DCS_COMMAND_IDLE_TIMEOUT_S", [] { settings::commandIdleTimeout(); }},
        {"DCS_REPLY_IDLE_TIMEOUT_S", [] { settings::replyIdleTimeout(); }},
        {"DCS_QVXDB_MAX_CONNECTIONS", [] { settings::qvxdbMaxConnections(); }},
        {"DCS_QVXDB_IDLE_TIMEOUT_S", [] { settings::qvxdbIdleTimeout(); }},
        {"DCS_SCAN_PRIORITY", [] { settings::scanPriority(); }},
        {"DCS_LOG_MAX_BYTES", [] { settings::logMaxBytes(); }},
        {"DCS_HISTORY_QUEUE_MAX_BYTES", [] { settings::historyQueueMaxBytes(); }},
        {"DCS_HISTORY_PORT_OFFSET", [] { settings::historyPortOffset(); }},
        {"DCS_HISTORY_NET_TIMEOUT_MS", [] { settings::historyNetTimeout(); }},
        {"DCS_REPORT_REPLY_TIMEOUT_S", [] { settings::reportReplyTimeout(); }}};
    for (const auto& [name, read] : numeric) {
        // The word is used by no other test, so each variable still has its report to give,
        // whatever order the tests run in.
        const std::string said = saidOnReading(name, "every-setting", read);
        EXPECT_NE(said.find(std::string(name) + "=\"every-setting\" is not a whole number in "), std::string::npos)
            << name << ": " << said;
        // Two reads and a single line end: the report came once and nothing else was printed.
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << name << ": " << said;
    }
}

TEST(Settings, PointServerBoundAndIdleTimeoutWithinTheirRanges)
{
    // "8 " is refused for its trailing space, because the conversion must reach the end of the
    // text.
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
    // 0 is both a valid offset and the fallback, so the "0" row alone would not prove that the
    // value was read; 20000 and 64000 do.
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
    // Up to a day; beyond it (where the wait's deadline would no longer fit in the clock) the
    // value is said like any bad one and the default is used.
    const std::pair<const char*, long> cases[] = {{"-5", 180000},
                                                  {"0", 0},
                                                  {"86400000", 86400000},
                                                  {"86400001", 180000},
                                                  {"9223372036854", 180000},
                                                  {"9223372036854775807", 180000}};
    for (const auto& [value, ms] : cases) {
        long read = -1;
        const std::string said =
            saidOnReading("DCS_STATE_LOCK_TIMEOUT_MS", value, [&] { read = settings::stateLockTimeout().count(); });
        EXPECT_EQ(read, ms) << value;
        // The default also serves as the mark of a refused row, which works as long as no accepted
        // row expects 180000. The largest value still fits a 64-bit long, so it is the range check
        // that refuses it, not errno.
        if (ms == 180000)
            EXPECT_NE(said.find("DCS_STATE_LOCK_TIMEOUT_MS=\"" + std::string(value) +
                                "\" is not a whole number in 0..86400000; 180000 is used"),
                      std::string::npos)
                << value << ": " << said;
        else
            EXPECT_EQ(said, "") << value;
    }
    {
        // An empty folder counts as none; otherwise the caller would get an empty path.
        ScopedVariable v("DCS_HOME", "");
        EXPECT_FALSE(settings::home());
    }
    {
        // The check made at program start has already run by now, so this prefix reaches only the
        // direct call below.
        ScopedVariable v("DCS_SHM_PREFIX", "t1_");
        EXPECT_EQ(settings::shmPrefix(), "t1_");
    }
}

TEST(Settings, ControllerLoginDefaultsToTheControllersAccount)
{
    {
        // One variable is unset and the other empty, so both ways to the default are covered. The
        // block removes the two guards before the same names are set again.
        ScopedVariable u("DCS_DPU_FTP_USER", nullptr);
        ScopedVariable p("DCS_DPU_FTP_PASSWORD", "");
        EXPECT_EQ(settings::dpuFtpUser(), "kemv");
        EXPECT_EQ(settings::dpuFtpPassword(), "kemv");
    }
    // The defaults are the same word and would hide a mix-up of user and password; two different
    // values bring it out.
    ScopedVariable u("DCS_DPU_FTP_USER", "eng");
    ScopedVariable p("DCS_DPU_FTP_PASSWORD", "other");
    EXPECT_EQ(settings::dpuFtpUser(), "eng");
    EXPECT_EQ(settings::dpuFtpPassword(), "other");
}

TEST(Settings, ExitPasswordsOfTheGuidanceDisplay)
{
    using Words = std::vector<std::string>;
    // A list of commas alone holds no word and so gives the default pair, as an empty one does. In
    // the last row the space inside a word is kept, the empty entries vanish and the order stays.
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
