/*
 * Turns environment variables into typed values, reading the environment afresh on each call, so a
 * change made while the program runs shows at the next read. Numbers go through integer(), which
 * checks the range; everything else goes through text(), which treats an empty variable as unset,
 * and the accessor then supplies a default or hands back nothing. The shared-memory prefix is
 * stricter: a bad one has no fallback, and an initializer that runs as the program loads ends the
 * process over it. Between calls, integer() remembers which bad values it has reported, under a
 * mutex.
 */
#include "platform/settings/settings.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <set>
#include <string>

namespace dcs::settings {

std::optional<std::string> text(std::string_view name)
{
    // getenv() needs a terminated name, which a string_view does not promise, hence the copy.
    const char* v = std::getenv(std::string(name).c_str());
    if (!v || !*v)
        return std::nullopt;
    // The text is copied because a later setenv() may invalidate the pointer that getenv() gave.
    return std::string(v);
}

// The fallback is returned as it is, without a range check, so callers must pass one that suits
// them.
long integer(std::string_view name, long min, long max, long fallback)
{
    const std::string variable(name);
    const char* v = std::getenv(variable.c_str());
    if (!v)
        return fallback;
    char* end = nullptr;
    // strtol() never clears errno, so an old error left there would make a good value look
    // overflowed.
    errno = 0;
    const long n = std::strtol(v, &end, 10);
    // The empty string needs its own test: strtol() converts nothing and leaves end at the
    // terminator, so it would pass as 0. "5x" fails because end stops at the x.
    if (*v != '\0' && errno == 0 && *end == '\0' && n >= min && n <= max)
        return n;
    // A value that cannot be used is said once per variable and value, however often it is read.
    static std::mutex mutex;
    static std::set<std::string> said;
    // Held over the print as well, so that two threads cannot both report the same pair.
    std::lock_guard lock(mutex);
    if (said.insert(variable + '=' + v).second)
        std::fprintf(stderr, "%s: %s=\"%s\" is not a whole number in %ld..%ld; %ld is used\n",
                     program_invocation_short_name, variable.c_str(), v, min, max, fallback);
    return fallback;
}

std::optional<std::filesystem::path> home()
{
    if (auto v = text("DCS_HOME"))
        return std::filesystem::path(*v);
    return std::nullopt;
}

std::string shmPrefix()
{
    std::string prefix = text("DCS_SHM_PREFIX").value_or(std::string());
    if (prefix.starts_with('/'))
        prefix.erase(0, 1);
    // Tested after one leading slash is gone, so "/.." is refused too and "//a" still fails as
    // "/a", while "/" alone becomes the empty prefix and passes. An unset variable also passes, so
    // the text dereferenced for the message is present.
    if (prefix.find('/') != std::string::npos || prefix == "." || prefix == "..")
        throw SettingError("DCS_SHM_PREFIX \"" + *text("DCS_SHM_PREFIX") +
                           "\" cannot be used: lock files and window sockets would not lie in the runtime folder "
                           "(the prefix may begin with \"/\" but hold no other \"/\", and may not be \".\" or "
                           "\"..\")");
    return prefix;
}

namespace {

// Every program that names shared memories, locks or windows links this file: it refuses a prefix
// that names nothing as it starts, before a name is made or a thread runs.
[[maybe_unused]] const bool g_prefixChecked = [] {
    // An exception leaving a static initializer would call std::terminate(), so it is caught here
    // and turned into a message and a status.
    try {
        shmPrefix();
    } catch (const SettingError& e) {
        std::fprintf(stderr, "%s: %s\n", program_invocation_short_name, e.what());
        // Leaves without running exit handlers or static destructors, since other static objects
        // may not be constructed yet.
        std::_Exit(1);
    }
    return true;
}();

} // namespace

std::filesystem::path runtimeFolder()
{
    if (auto v = text("XDG_RUNTIME_DIR"))
        return std::filesystem::path(*v);
    return std::filesystem::temp_directory_path();
}

std::string commandPeers() { return text("DCS_COMMAND_PEERS").value_or(std::string()); }

std::chrono::milliseconds stateLockTimeout()
{
    return std::chrono::milliseconds(integer("DCS_STATE_LOCK_TIMEOUT_MS", 0, 86400000, 180000));
}

std::chrono::seconds commandIdleTimeout()
{
    return std::chrono::seconds(integer("DCS_COMMAND_IDLE_TIMEOUT_S", 1, 86400, 300));
}

std::chrono::seconds replyIdleTimeout()
{
    return std::chrono::seconds(integer("DCS_REPLY_IDLE_TIMEOUT_S", 1, 86400, 300));
}

std::size_t qvxdbMaxConnections()
{
    return static_cast<std::size_t>(integer("DCS_QVXDB_MAX_CONNECTIONS", 1, 1000, 16));
}

std::chrono::seconds qvxdbIdleTimeout()
{
    return std::chrono::seconds(integer("DCS_QVXDB_IDLE_TIMEOUT_S", 1, 86400, 300));
}

int scanPriority() { return static_cast<int>(integer("DCS_SCAN_PRIORITY", 0, 99, 10)); }

std::uintmax_t logMaxBytes()
{
    return static_cast<std::uintmax_t>(integer("DCS_LOG_MAX_BYTES", 4096, 1073741824, 10485760));
}
std::string managerPeers() { return text("DCS_MANAGER_PEERS").value_or(std::string()); }
std::string picturePeers() { return text("DCS_PICTURE_PEERS").value_or(std::string()); }

// The controller's one login account: user name and password are the same word unless set.
std::string dpuFtpUser() { return text("DCS_DPU_FTP_USER").value_or("kemv"); }
std::string dpuFtpPassword() { return text("DCS_DPU_FTP_PASSWORD").value_or("kemv"); }

std::filesystem::path serialDeviceCom1() { return text("DCS_COM1").value_or("/dev/ttyS0"); }

std::vector<std::string> kalqExitPasswords()
{
    std::vector<std::string> words;
    if (const auto list = text("DCS_KALQ_EXIT_PASSWORDS")) {
        std::size_t from = 0;
        while (from <= list->size()) {
            // Without a further comma find() gives npos, which is cut to the length so that the
            // last word ends with the text. "a b,,C," gives "a b" from 0 to 3, nothing at 4, "C"
            // from 5 to 6, nothing at 7, and from = 8 ends the loop.
            const std::size_t comma = std::min(list->find(',', from), list->size());
            if (comma > from)
                words.push_back(list->substr(from, comma - from));
            from = comma + 1;
        }
    }
    if (words.empty())
        words = {"MORV", "TELKANOP"};
    return words;
}

std::uintmax_t historyQueueMaxBytes()
{
    // 1L << 40 relies on a long of 64 bits.
    return static_cast<std::uintmax_t>(integer("DCS_HISTORY_QUEUE_MAX_BYTES", 1, 1L << 40, 64L << 20));
}

int historyPortOffset() { return static_cast<int>(integer("DCS_HISTORY_PORT_OFFSET", 0, 64000, 0)); }

std::chrono::milliseconds historyNetTimeout()
{
    return std::chrono::milliseconds(integer("DCS_HISTORY_NET_TIMEOUT_MS", 100, 600000, 3000));
}

int reportReplyTimeout() { return static_cast<int>(integer("DCS_REPORT_REPLY_TIMEOUT_S", 1, 3600, 30)); }

std::optional<std::filesystem::path> workbookFolder()
{
    if (auto v = text("DCS_WORKBOOK_DIR"))
        return std::filesystem::path(*v);
    return std::nullopt;
}

std::optional<std::filesystem::path> graphicAutosaveFile()
{
    if (auto v = text("DCS_GRAPHIC_AUTOSAVE"))
        return std::filesystem::path(*v);
    return std::nullopt;
}

std::optional<std::filesystem::path> simulatorLibraryFile()
{
    if (auto v = text("ZEMFI_LIBRARY"))
        return std::filesystem::path(*v);
    return std::nullopt;
}

std::optional<std::filesystem::path> userStateFolder()
{
    if (auto v = text("XDG_STATE_HOME"))
        return std::filesystem::path(*v) / "dcs";
    if (auto v = text("HOME"))
        return std::filesystem::path(*v) / ".local" / "state" / "dcs";
    return std::nullopt;
}

} // namespace dcs::settings
