// Eight controller processes (stations 1 to 8 of a temporary project) for 60 s: the lateness of
// their scan starts against each one's 500 ms grid, seen through the station status datagram that
// every scan sends right after its block pass (UDP 2672 on a loopback address of the bench's
// own), timed by the kernel as the datagram arrives, so that the bench's own wake-up does not
// count. Beside them, over the same seconds and on the same cores, an idle reference thread of the
// bench at the stations' scan priority sleeps to the stations' eight places in the period, each
// moved by half a period (so that it never meets a scan), and records how late it wakes: the
// machine's own jitter, in as many wake-ups as the stations have scans, so that both p99.9 rest on
// as many samples. Each station and each place of the reference thread is counted from its own
// earliest scan or wake-up, its first not counted. Target: the stations' p99.9 within 0.5 ms above the reference
// thread's, and no drift. Usage: controller_lateness_bench [seconds] [heavy] (default 60 s). The
// plain run gives each station 200 ADD blocks; the heavy run gives each 20,000 blocks of the
// fixed mix and pins the eight processes to two cores (the bench sets their affinity itself).
// Binds UDP 2672.
#include "controller/scan/scan_schedule.h"
#include "controller/testing/mixed_station.h"
#include "controller/testing/run_file_builder.h"
#include "controller/testing/station_database_fixture.h"
#include "platform/clock/realtime.h"
#include "platform/net/net.h"
#include "platform/process/process.h"
#include "platform/settings/settings.h"
#include "platform/shm/shm.h"
#include "protocol/station_status_datagram.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <cstring>
#include <map>
#include <optional>
#include <pthread.h>
#include <poll.h>
#include <sched.h>
#include <sys/socket.h>
#include <string>
#include <thread>
#include <time.h>
#include <unistd.h>
#include <vector>

using dcs::runfile::TypeCode;

namespace fs = std::filesystem;
using namespace std::chrono;

namespace {

constexpr int kStations = 8;
constexpr double kPeriodMs = 500.0;
constexpr int kHeavyBlocks = 20000;
constexpr int kHeavyCores = 2;
// The stations send their datagrams to a loopback address of the bench's own, so that controllers
// of other programs on the host, which send to 127.0.0.1, do not mix in.
constexpr std::uint32_t kBenchAddress = 0x7F000049; // 127.0.0.73

void write(const fs::path& file, const dcs::Bytes& bytes)
{
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                 static_cast<std::streamsize>(bytes.size()));
}

fs::path binFolder(const char* argv0)
{
    if (const char* b = std::getenv("DCS_BIN"))
        return b;
    return fs::canonical(fs::path(argv0)).parent_path();
}

// The status port with kernel receive time stamps (the bench's own use: the system's sockets
// have no need of them).
class StampedReceiver {
public:
    StampedReceiver() : m_socket(dcs::UdpSocket::bind(dcs::protocol::kStationStatusPort, kBenchAddress, true))
    {
        const int on = 1;
        ::setsockopt(m_socket.fd(), SOL_SOCKET, SO_TIMESTAMPNS, &on, sizeof on);
    }

    // Station number of the next station status datagram and its arrival in ns, within 100 ms.
    std::optional<std::pair<std::int32_t, std::int64_t>> receive()
    {
        pollfd p{m_socket.fd(), POLLIN, 0};
        if (::poll(&p, 1, 100) <= 0)
            return std::nullopt;
        std::uint8_t data[64];
        alignas(cmsghdr) char control[256];
        iovec io{data, sizeof data};
        msghdr m{};
        m.msg_iov = &io;
        m.msg_iovlen = 1;
        m.msg_control = control;
        m.msg_controllen = sizeof control;
        const ssize_t n = ::recvmsg(m_socket.fd(), &m, MSG_DONTWAIT);
        if (n <= 0)
            return std::nullopt;
        const auto status = dcs::protocol::decodeStationStatusPacket(dcs::ByteView(data, static_cast<std::size_t>(n)));
        if (!status)
            return std::nullopt;
        for (cmsghdr* c = CMSG_FIRSTHDR(&m); c; c = CMSG_NXTHDR(&m, c)) {
            if (c->cmsg_level == SOL_SOCKET && c->cmsg_type == SCM_TIMESTAMPNS) {
                timespec t;
                std::memcpy(&t, CMSG_DATA(c), sizeof t);
                return std::pair{status->station,
                                 static_cast<std::int64_t>(t.tv_sec) * 1000000000 + t.tv_nsec};
            }
        }
        return std::nullopt;
    }

private:
    dcs::UdpSocket m_socket;
};

// The control program of every station: 200 ADD blocks in a chain, or the heavy mixed station.
dcs::Bytes stationProgram(bool heavy)
{
    if (heavy)
        return fixture::mixedStation(kHeavyBlocks);
    fixture::RunFileBuilder b;
    for (int i = 0; i < 200; ++i)
        b.add({TypeCode::ADD, i + 1, i > 0 ? std::vector<std::pair<std::int32_t, std::int32_t>>{{i, 1}}
                               : std::vector<std::pair<std::int32_t, std::int32_t>>{},
               {0, 1, 0, 0, 0.5, 1, 1, 1}});
    return b.bytes();
}

// The first `count` cores of those this process may run on.
cpu_set_t firstCores(const cpu_set_t& allowed, int count)
{
    cpu_set_t some;
    CPU_ZERO(&some);
    for (int c = 0; c < CPU_SETSIZE && CPU_COUNT(&some) < count; ++c)
        if (CPU_ISSET(c, &allowed))
            CPU_SET(c, &some);
    return some;
}

// The idle reference thread: on `cores`, at the stations' scan priority, it sleeps to each of
// the places of stations 1 to kStations in the 500 ms grid, moved by half a period, and keeps the
// wake-up lateness in ms of each place apart.
class ReferenceThread {
public:
    explicit ReferenceThread(const cpu_set_t& cores) : m_thread([this, cores] { body(cores); }) {}
    ~ReferenceThread() { stop(); }

    std::map<int, std::vector<double>> stop()
    {
        m_stop = true;
        if (m_thread.joinable())
            m_thread.join();
        return m_lateness;
    }
    const std::string& refusal() const { return m_refusal; }

private:
    void body(cpu_set_t cores)
    {
        ::pthread_setaffinity_np(::pthread_self(), sizeof cores, &cores);
        if (const int priority = dcs::settings::scanPriority(); priority > 0)
            m_refusal = dcs::makeThreadRealtime(priority);
        const std::int64_t period = std::chrono::nanoseconds(dcs::controller::kScanPeriod).count();
        const auto now = [] {
            timespec t{};
            ::clock_gettime(CLOCK_MONOTONIC, &t); // the steady clock's
            return static_cast<std::int64_t>(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
        };
        for (std::int64_t start = (now() / period + 1) * period + period / 2; !m_stop; start += period)
            for (int s = 1; s <= kStations && !m_stop; ++s) {
                const std::int64_t due = start + dcs::controller::gridPlace(s).count();
                const timespec at{static_cast<time_t>(due / 1'000'000'000), static_cast<long>(due % 1'000'000'000)};
                while (::clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &at, nullptr) == EINTR) {
                }
                m_lateness[s].push_back(static_cast<double>(now() - due) / 1e6);
            }
    }

    std::atomic<bool> m_stop{false};
    std::map<int, std::vector<double>> m_lateness; // by place (station number)
    std::string m_refusal;
    std::thread m_thread;
};

double percentile(std::vector<double> v, double p)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const auto at = static_cast<std::size_t>(p * static_cast<double>(v.size() - 1));
    return v[at];
}

} // namespace

int main(int argc, char** argv)
{
    const int seconds = argc > 1 ? std::atoi(argv[1]) : 60;
    const bool heavy = argc > 2 && std::string(argv[2]) == "heavy";
    // The status port first: without it nothing can be measured, and nothing is left behind.
    std::optional<StampedReceiver> status;
    try {
        status.emplace();
    } catch (const dcs::NetError& e) {
        std::fprintf(stderr, "%s (another program holds the port without sharing it)\n", e.what());
        return 1;
    }
    const fs::path home = fs::temp_directory_path() / ("dcs_lateness_" + std::to_string(getpid()));
    const std::string prefix = "dcs_lateness_" + std::to_string(getpid()) + "_";
    fs::create_directories(home);
    std::ofstream(home / "Zalto.txt") << "DPU\n127.0.0.1\n\n127.0.0.73\n\n127.0.0.1\n";
    const dcs::Bytes program = stationProgram(heavy);
    for (int s = 1; s <= kStations; ++s) {
        write(home / "PROJECT" / "Fbd" / ("ps_" + std::to_string(s) + ".fbd"), program);
        dcs::Bytes db = fixture::stationDatabase().bytes;
        dcs::storeLE<std::int32_t>(db.data(), s); // each station its own shared memories
        write(home / "PROJECT" / "DataBase" / ("RDB_" + std::to_string(s) + ".rdb"), db);
    }

    // Heavy: the children inherit an affinity of two cores, the bench itself keeps its own.
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    ::sched_getaffinity(0, sizeof allowed, &allowed);
    const cpu_set_t stationCores = heavy ? firstCores(allowed, kHeavyCores) : allowed;
    if (heavy)
        ::sched_setaffinity(0, sizeof stationCores, &stationCores);
    std::vector<dcs::ChildProcess> children;
    for (int s = 1; s <= kStations; ++s)
        children.push_back(dcs::ChildProcess::start((binFolder(argv[0]) / "test").string(), {std::to_string(s)},
                                                    {"DCS_HOME=" + home.string(), "DCS_SHM_PREFIX=" + prefix}));
    if (heavy)
        ::sched_setaffinity(0, sizeof allowed, &allowed);

    std::map<int, std::vector<std::int64_t>> arrivals; // ns
    ReferenceThread reference(stationCores);
    const auto end = steady_clock::now() + std::chrono::seconds(seconds);
    while (steady_clock::now() < end) {
        const auto d = status->receive();
        // Other controllers of the host may send here too: only our stations count.
        if (d && d->first >= 1 && d->first <= kStations)
            arrivals[d->first].push_back(d->second);
    }
    std::map<int, std::vector<double>> idleByPlace = reference.stop();
    int failed = 0;
    for (auto& c : children)
        if (c.terminate() != 0)
            ++failed;

    // Lateness of every scan against the grid of its station, anchored at the earliest scan.
    // The datagram leaves after the block pass, so the lateness includes the scan's own time.
    std::vector<double> lateness;
    double worstDrift = 0;
    for (auto& [station, all] : arrivals) {
        // The first scan finds every instance and connects every input: warm-up, not counted.
        if (all.size() < 3)
            continue;
        const std::vector<std::int64_t> times(all.begin() + 1, all.end());
        std::vector<double> l;
        for (std::size_t k = 0; k < times.size(); ++k) {
            const double ms = static_cast<double>(times[k] - times[0]) / 1e6;
            l.push_back(ms - kPeriodMs * std::round(ms / kPeriodMs));
        }
        const double base = *std::min_element(l.begin(), l.end());
        for (double& x : l)
            x -= base;
        // Drift: mean lateness of the last tenth against the first tenth.
        const std::size_t tenth = std::max<std::size_t>(1, l.size() / 10);
        double first = 0, last = 0;
        for (std::size_t i = 0; i < tenth; ++i) {
            first += l[i];
            last += l[l.size() - 1 - i];
        }
        worstDrift = std::max(worstDrift, std::fabs(last - first) / static_cast<double>(tenth));
        std::printf("station %d: %zu scans\n", station, times.size());

        lateness.insert(lateness.end(), l.begin(), l.end());
    }
    std::printf("%s: scan starts: %zu of %d processes over %d s\n",
                heavy ? "heavy (20,000 mixed blocks a station, 2 cores)" : "200 ADD blocks a station", lateness.size(),
                kStations, seconds);
    std::printf("lateness ms: p50 %.3f  p99 %.3f  p99.9 %.3f  max %.3f\n", percentile(lateness, 0.5),
                percentile(lateness, 0.99), percentile(lateness, 0.999), percentile(lateness, 1.0));
    std::printf("drift ms (last tenth against first tenth, worst station): %.3f\n", worstDrift);
    // The reference thread's places counted like the stations.
    std::vector<double> idle;
    double idleEarliest = 0;
    for (auto& [place, l] : idleByPlace) {
        if (l.size() < 3)
            continue;
        l.erase(l.begin());
        const double base = *std::min_element(l.begin(), l.end());
        idleEarliest = idle.empty() ? base : std::min(idleEarliest, base);
        for (double x : l)
            idle.push_back(x - base);
    }
    if (!reference.refusal().empty())
        std::printf("reference thread without real-time priority: %s\n", reference.refusal().c_str());
    std::printf("reference thread: %zu wake-ups at %zu places, the earliest %.3f ms late\n", idle.size(),
                idleByPlace.size(), idleEarliest);
    std::printf("reference lateness ms: p50 %.3f  p99 %.3f  p99.9 %.3f  max %.3f\n", percentile(idle, 0.5),
                percentile(idle, 0.99), percentile(idle, 0.999), percentile(idle, 1.0));
    std::printf("p99.9 above the reference ms: %.3f\n", percentile(lateness, 0.999) - percentile(idle, 0.999));
    std::printf("processes not ending with status 0: %d\n", failed);

    fs::remove_all(home);
    setenv("DCS_SHM_PREFIX", prefix.c_str(), 1);
    for (int s = 1; s <= 50; ++s) {
        dcs::SharedMemory::remove("ZALTO_SHARE_MEM" + std::to_string(s));
        dcs::SharedMemory::remove("ZALTO_Nexlo_SHAREMEM" + std::to_string(s));
    }
    return failed == 0 ? 0 : 1;
}
