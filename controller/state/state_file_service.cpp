/*
 * Runs a save or load of a station's state file from request to reply. The request side checks the
 * kind, works out the path, raises the busy count and hands a worker thread its own copy of the
 * host record and the ownership of that count. The worker waits its station delay and takes the
 * file lock; the controller lock is held just while the tables are copied or written, never during
 * file access. On the paths that send a reply the worker first gives up the file lock, if it got
 * it, and the busy count, so whoever acts on the reply finds both free.
 */
#include "controller/state/state_file_service.h"
#include "platform/settings/settings.h"
#include "platform/file/file.h"

#include "platform/lock/file_lock.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <thread>

namespace dcs::controller {

namespace {

// Says that waiting for permission to read or write the file timed out; it takes the place of the
// "started" line in the reply.
constexpr const char* kLockTimedOut = "等待文件读写权限超时";
// The platform's error texts are cut to this length in a reply.
constexpr std::size_t kErrorTextLimit = 1023;

// The format must take exactly one int. Output beyond 199 bytes is cut, and the line is still
// terminated.
std::string withStation(const char* format, std::int32_t station)
{
    char line[200];
    std::snprintf(line, sizeof line, format, station);
    return line;
}

std::string errorText(const std::exception& e)
{
    std::string t = e.what();
    if (t.size() > kErrorTextLimit)
        t.resize(kErrorTextLimit);
    return t;
}

// A busy count of the flags, raised now and lowered once, when the thread's work is over.
class Busy {
public:
    explicit Busy(std::atomic<std::int32_t>& count) : m_count(&count) { m_count->fetch_add(1); }
    // The source is left without a counter, so however often the object moves on its way into the
    // thread, the count is lowered once.
    Busy(Busy&& o) noexcept : m_count(o.m_count) { o.m_count = nullptr; }
    Busy(const Busy&) = delete;
    Busy& operator=(const Busy&) = delete;
    ~Busy() { end(); }
    void end()
    {
        // Clearing the pointer makes a second call do nothing: the destructor runs after an
        // explicit end() too.
        if (m_count)
            m_count->fetch_sub(1);
        m_count = nullptr;
    }

private:
    std::atomic<std::int32_t>* m_count;
};

// Waits the station's delay; false when the process is ending meanwhile.
bool stationDelay(const StateFileHost& host, std::int32_t station)
{
    // Station 1 gets no wait and station 3 gets 2 x 200 = 400 ms with the default delay; max keeps
    // a station number of 0 from giving a negative one.
    const auto until = std::chrono::steady_clock::now() + host.options.stationDelay * std::max(0, station - 1);
    while (std::chrono::steady_clock::now() < until) {
        if (host.stopping && host.stopping())
            return false;
        // Sleeping in short slices lets a stop be noticed after about 10 ms instead of after the
        // whole delay.
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

std::optional<FileLock> stationLock(const StateFileHost& host, std::int32_t station)
{
    return FileLock::acquire(namedLockPath(stateFileLockName(station)), host.options.lockTimeout, host.stopping);
}

bool stopping(const StateFileHost& host) { return host.stopping && host.stopping(); }

void saveThread(const StateFileHost& host, StateKind kind, std::filesystem::path file, Busy busy)
{
    const StateKindTexts& t = stateTexts(kind);
    const std::int32_t station = host.tables.settings.stationNumber;
    if (!stationDelay(host, station))
        return;
    StateImage image;
    {
        // Held for the copy alone; encoding, waiting for the file lock and writing work on `image`
        // and don't hold up the scan.
        std::lock_guard l(host.lock);
        image = captureState(host.tables);
    }
    std::optional<FileLock> access = stationLock(host, station);
    if (!access) {
        // An empty lock means a time-out or a stop. On a stop no reply is sent, and the destructor
        // of `busy` lowers the count.
        if (stopping(host))
            return;
        busy.end();
        host.reply({"BEGIN", kLockTimedOut, t.writeError, "END"});
        return;
    }
    // Collected here and sent in a single batch at the end, so a failure can still put its error
    // text after the "started" line.
    std::vector<std::string> lines{"BEGIN", withStation(t.saveStarted, station)};
    try {
        std::filesystem::create_directories(file.parent_path());
        // Written beside the target and renamed over it: a failed write leaves no partial file.
        writeFileAtomic(file, encodeStateFile(image));
    } catch (const std::exception& e) {
        access->release();
        busy.end();
        host.reply({lines[0], lines[1], errorText(e), t.writeError, "END"});
        return;
    }
    lines.push_back(withStation(t.saveDone, station));
    access->release();
    busy.end();
    lines.push_back("END");
    host.reply(lines);
}

void loadThread(const StateFileHost& host, StateKind kind, std::filesystem::path file, Busy busy)
{
    const StateKindTexts& t = stateTexts(kind);
    const std::int32_t station = host.tables.settings.stationNumber;
    if (!stationDelay(host, station))
        return;
    std::optional<FileLock> access = stationLock(host, station);
    if (!access) {
        if (stopping(host))
            return;
        busy.end();
        host.reply({"BEGIN", kLockTimedOut, t.readError, "END"});
        return;
    }
    Bytes data;
    try {
        data = readFile(file);
    } catch (const std::exception& e) {
        access->release();
        busy.end();
        host.reply({"BEGIN", errorText(e), t.readError, "END"});
        return;
    }
    std::vector<std::string> lines{"BEGIN", withStation(t.loadStarted, station)};
    try {
        // Read whole first: a damaged file changes nothing.
        const StateImage image = decodeStateFile(data);
        // Taken after the decode, so the scan waits for the restore and not for the parsing. It is
        // released when the try block is left, also by an exception, before any reply goes out.
        std::lock_guard l(host.lock);
        restoreState(host.tables, image);
    } catch (const std::exception& e) {
        access->release();
        busy.end();
        host.reply({lines[0], lines[1], file.string() + ": " + errorText(e), t.readError, "END"});
        return;
    }
    lines.push_back(withStation(t.loadDone, station));
    access->release();
    busy.end();
    lines.push_back("END");
    host.reply(lines);
}

} // namespace

StateFileOptions stateFileOptionsFromEnvironment()
{
    StateFileOptions o;
    // Just the time-out comes from the settings; the station delay keeps its default.
    o.lockTimeout = dcs::settings::stateLockTimeout();
    return o;
}

std::string stateFileLockName(std::int32_t station) { return "FileAccessEventForNode" + std::to_string(station); }

bool saveState(const StateFileHost& host, char kind, std::int32_t sn)
{
    const auto k = stateKindOf(kind);
    if (!k) {
        host.reply({"BEGIN", "保存类型错误!", "WRITEINIERROR", "END"});
        return false;
    }
    auto file = stateFilePath(host.tables.settings, *k, sn);
    Busy busy(*k == StateKind::InitialCondition ? host.flags.icSaving : host.flags.snapshotSaving);
    // std::function needs a copyable callable and Busy can only be moved, so it travels in a
    // shared_ptr. The thread moves it out, so the function may run once; if it is dropped without
    // running, the last copy lowers the count.
    auto shared = std::make_shared<Busy>(std::move(busy));
    host.startThread([host, k = *k, file, shared]() mutable { saveThread(host, k, file, std::move(*shared)); });
    return true;
}

bool loadState(const StateFileHost& host, char kind, std::int32_t sn)
{
    const auto k = stateKindOf(kind);
    if (!k) {
        host.reply({"BEGIN", "读取类型错误!", "READINIERROR", "END"});
        return false;
    }
    auto file = stateFilePath(host.tables.settings, *k, sn);
    std::error_code ec;
    // The error_code form doesn't throw; a path that can't be examined is answered like a missing
    // file, before any count is raised.
    if (!std::filesystem::is_regular_file(file, ec)) {
        host.reply({"BEGIN", "找不到数据文件:" + file.string(), stateTexts(*k).readError, "END"});
        return false;
    }
    // Raised here, on the scan thread: no block pass runs from now until the load has ended.
    Busy busy(*k == StateKind::InitialCondition ? host.flags.icLoading : host.flags.snapshotLoading);
    auto shared = std::make_shared<Busy>(std::move(busy));
    host.startThread([host, k = *k, file, shared]() mutable { loadThread(host, k, file, std::move(*shared)); });
    return true;
}

} // namespace dcs::controller
