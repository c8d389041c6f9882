// Quenda's process test support.
#include "history/app/testing/quenda_process.h"

#include "history/files/history_source.h"
#include "history/testing/free_history_ports.h"
#include "history/testing/history_builders.h"
#include "platform/ipc/program_window.h"
#include "platform/process/testing/ignored_at_start.h"
#include "platform/registry/registry.h"
#include "protocol/live_value_areas.h"

#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include <cstdlib>
#include <ctime>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace dcs::history::testing {

namespace {

// Lets a test run the real Quenda process against a project of its own and look at the results
// from outside. The project writes the input files into a temporary home, chooses the ports and
// creates the analog section; start() hands home and ports to the process through its environment.
// A test then changes values with setValues and reads them back with recordedValue, or sends a
// request with a Requester built from the project's ports. The project must outlive the processes
// it started, since its destructor kills them and removes their sections.
void setLauncherRunning()
{
    const auto key = registry::Key::create(registry::Hive::CurrentUser, ipc::programKeyPath(ipc::kLauncherProgram));
    if (!key || !key->set("bIgnivoRun", std::string("Y")) || !key->set("IsOnline", std::string("1")))
        throw std::runtime_error("cannot write the launcher's values");
}

} // namespace

std::optional<float> recordedValue(const HistoryFolders& folders, std::int32_t point, WalkEnd* end)
{
    const auto now = static_cast<std::int32_t>(std::time(nullptr));
    // The file is chosen by the current time, so a call just after the hour changes no longer sees
    // the values of the hour before.
    const HistorySource source = HistorySource::openFile(folders.file(HistoryFileFamily::NormalAnalog, now));
    if (source.status() != SourceStatus::Opened)
        return std::nullopt;
    NormalFileWalker walker(source, NormalFileKind::Analog);
    NormalBlock block;
    std::optional<float> value;
    // Walks the whole file and overwrites `value` at each match, so the last record wins. Without
    // a match the result stays empty.
    while (walker.next(block))
        for (std::size_t i = 0; i < block.recordCount; ++i)
            if (block.record(i).pointNumber == point && block.record(i).kind == HistoryPointKind::AI)
                value = block.record(i).value;
    // Set only when the file could be opened; after the early return above, `end` keeps what the
    // caller put there.
    if (end)
        *end = walker.result().end;
    return value;
}

Bytes encode(const protocol::HistoryRequest& request)
{
    Bytes b;
    protocol::encodeHistoryRequest(b, request);
    return b;
}

QuendaProject::QuendaProject(bool withDatabase, bool launcher)
{
    // An unset TZ leaves m_oldTz empty, which tells the destructor to unset it again. The test
    // runs in UTC like the process from start(), so both have the same local time.
    if (const char* tz = std::getenv("TZ"))
        m_oldTz = tz;
    ::setenv("TZ", "UTC0", 1);
    ::tzset();
    m_home = m_session.dir() / "home";
    std::filesystem::create_directories(m_home);
    if (launcher) {
        m_launcher = std::make_unique<ipctest::LauncherEndpoint>("Ignivo");
        setLauncherRunning();
    }
    if (withDatabase) {
        const std::vector<StationPoint> points = {{StationListKind::AI, kPointA, "AI011", "主汽温度"},
                                                  {StationListKind::AI, kPointB, "AI012", "主汽压力"},
                                                  {StationListKind::DI, 21, "DI021", "给水泵运行"}};
        writeStationDatabase(m_home, stationDatabase(points));
    }
    // The definitions are written even without a station database, so a test can start Quenda with
    // names it cannot find in the station. DI021 triggers the group and is point 21 of the station
    // list above.
    RecallGroupRow group;
    group.group = 3;
    group.triggers = {{"DI021", HistoryPointKind::DI, 1}};
    group.items = {{"AI011", HistoryPointKind::AI, 1, 2, 2}};
    DefinitionsBuilder()
        .address("127.0.0.1")
        .normal("AI011", HistoryPointKind::AI, 0.0)
        .normal("AI012", HistoryPointKind::AI, 0.0)
        .recall(group)
        .write(m_home);
    // A port offset of this test's own, so that tests beside it keep theirs.
    m_offset = freeHistoryPortOffset();
    // m_ports must match m_offset: requesters use the ports, while the started process gets the
    // offset. useRealPorts changes both, and has to be called before start().
    m_ports = protocol::HistoryPorts::withOffset(m_offset);
    // Created here so that setValues can write before Quenda runs.
    m_ai = SharedMemory::createOrOpen(protocol::kPointAreaNames[0], protocol::kPointAreaSize);
}

QuendaProject::~QuendaProject()
{
    // A Quenda the test left running (a failed assertion, an exception) would hold the test's
    // output open for ever; waitpid only finds our own children that have not been reaped yet.
    for (const pid_t pid : m_started)
        if (::waitpid(pid, nullptr, WNOHANG) == 0) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
        }
    // Named sections outlive the processes that used them, and the next test would find the old
    // values. All the names are removed, because Quenda may have created more than this project
    // did, and only after the processes are gone.
    for (const char* name : protocol::kPointAreaNames)
        SharedMemory::remove(name);
    SharedMemory::remove("NSShareMapping");
    if (m_oldTz)
        ::setenv("TZ", m_oldTz->c_str(), 1);
    else
        ::unsetenv("TZ");
    ::tzset();
}

void QuendaProject::setValues(float a, float b)
{
    // Slots 0 and 1 follow the order of the two AI points in the station list.
    protocol::writePointRecord(m_ai.bytes(), protocol::IoRecordKind::AI, 0,
                               protocol::SharedPointRecord{kPointA, 0, a, 0, 0});
    protocol::writePointRecord(m_ai.bytes(), protocol::IoRecordKind::AI, 1,
                               protocol::SharedPointRecord{kPointB, 0, b, 0, 0});
}

ChildProcess QuendaProject::start(const std::vector<std::string>& env, int ignoredSignal) const
{
    std::vector<std::string> all = {"DCS_HOME=" + m_home.string(),
                                    "DCS_HISTORY_PORT_OFFSET=" + std::to_string(m_offset),
                                    "DCS_HISTORY_NET_TIMEOUT_MS=1000", "TZ=UTC0"};
    all.insert(all.end(), env.begin(), env.end());
    const std::string program = (std::filesystem::path(std::getenv("DCS_BIN")) / "Quenda").string();
    ChildProcess quenda = ignoredSignal != 0 ? processtest::startIgnoring(ignoredSignal, program, {"--headless"}, all)
                                             : ChildProcess::start(program, {"--headless"}, all);
    // Noted for the destructor, which kills a process the test did not wait for; the list is
    // mutable because start() is const.
    m_started.push_back(quenda.pid());
    return quenda;
}

std::string QuendaProject::logText() const
{
    // A log that does not exist yet gives an empty text, so waitForLog can begin before Quenda has
    // opened its file.
    std::ifstream in(m_home / "Quenda.log");
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

bool QuendaProject::waitForLog(const std::string& text, std::chrono::milliseconds timeout) const
{
    // Each try reads the whole log again, so a line from an earlier start also counts. To wait for
    // a second occurrence, the text must differ.
    return ipctest::waitFor([&] { return logText().find(text) != std::string::npos; }, timeout);
}

void Requester::send(ByteView request)
{
    TcpStream s = TcpStream::connect({kLoopback, m_ports.request}, std::chrono::seconds(10));
    if (!s.sendAll(request))
        throw std::runtime_error("request not sent");
}

TcpStream Requester::connectOnly() { return TcpStream::connect({kLoopback, m_ports.request}, std::chrono::seconds(10)); }

std::optional<Arrival> Requester::ask(ByteView request, std::uint16_t replyPort, std::chrono::milliseconds timeout)
{
    // Listens before the request goes out; otherwise the connection back could arrive with nobody
    // on the port.
    TcpListener listener = TcpListener::listen(replyPort, kLoopback);
    send(request);
    std::optional<TcpStream> back = listener.accept(timeout);
    if (!back)
        return std::nullopt;
    Arrival a;
    for (;;) {
        auto part = back->receiveSome(65536, timeout);
        // The timeout holds for each read, not for the whole reply. A read that brings nothing
        // ends the loop, and what came before is still returned, so the caller has to check the
        // length.
        if (!part || part->empty())
            break;
        // Reads of 65536 and 100 bytes give two entries here and 65636 bytes in all.
        a.reads.push_back(part->size());
        a.bytes.insert(a.bytes.end(), part->begin(), part->end());
    }
    return a;
}

std::optional<Arrival> Requester::ask(const protocol::HistoryRequest& request, std::chrono::milliseconds timeout)
{
    // The reply port depends on the request's command, so it is worked out from the request before
    // encoding hides it.
    return ask(encode(request), protocol::historyReplyPort(request.command, m_ports), timeout);
}

} // namespace dcs::history::testing
