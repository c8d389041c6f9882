// The manager's test fixtures.
#include "controller_tools/zalto/core/tests/zalto_fixture.h"

#include "pointdb/point_database.h"

#include <chrono>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>

namespace dcs::zalto::fixture {

namespace fs = std::filesystem;

namespace {

void i32(Bytes& b, std::int32_t v)
{
    // Shifting the unsigned copy gives the same bytes for negative values: -1 becomes FF FF FF FF,
    // 19 becomes 13 00 00 00.
    const auto u = static_cast<std::uint32_t>(v);
    for (int i = 0; i < 4; ++i)
        b.push_back(static_cast<std::uint8_t>(u >> (8 * i)));
}

void str(Bytes& b, const std::string& s)
{
    // The length takes one byte, so only short texts fit: a size of 256 would be written as 0.
    b.push_back(static_cast<std::uint8_t>(s.size()));
    b.insert(b.end(), s.begin(), s.end());
}

} // namespace

Bytes stationListBytes(std::int32_t count, const std::vector<std::int32_t>& stations, const Bytes& tail)
{
    Bytes b;
    i32(b, -1);                // header marker
    str(b, "192.168.1.");      // network base text
    i32(b, 0);
    b.insert(b.end(), {1, 0}); // one header string
    str(b, "x");
    // Independent of the list length below, so a test can make the two disagree.
    i32(b, count);             // process stations
    for (int i = 0; i < 20; ++i)
        i32(b, 100 + i);       // the other counts and reserved words
    // Low byte of a 16-bit element count whose high byte is the 0 after it; the list must stay
    // below 256 stations.
    b.push_back(static_cast<std::uint8_t>(stations.size()));
    b.push_back(0);
    for (std::size_t i = 0; i < stations.size(); ++i) {
        if (i == 0) {
            b.insert(b.end(), {0xFF, 0xFF, 0x00, 0x00, 0x09, 0x00}); // new class, schema 0, name length 9
            const std::string name = "CNodeProp";
            b.insert(b.end(), name.begin(), name.end());
        } else {
            // Little-endian 0x8001, which refers back to the class named with the first element
            // instead of repeating its name.
            b.insert(b.end(), {0x01, 0x80}); // the class read first
        }
        i32(b, stations[i]);
        i32(b, 2);
        str(b, "192.168.1." + std::to_string(stations[i]));
        i32(b, 10);
        i32(b, 20);
        str(b, "");
        i32(b, 0);
        i32(b, 0);
    }
    b.insert(b.end(), tail.begin(), tail.end());
    return b;
}

Bytes frame(const char* code, std::int32_t p1, std::int32_t p2)
{
    Bytes f;
    // The length counts itself: 4 + 3 + 4 + 4 + 4 = 19.
    i32(f, 19);
    // Copies exactly three characters without a terminator, so the code must have at least three.
    f.insert(f.end(), code, code + 3);
    i32(f, 51);
    i32(f, p1);
    i32(f, p2);
    return f;
}

void writePointDatabase(const fs::path& file, const std::vector<std::int32_t>& stations,
                        const std::vector<std::string>& operatorStations, const std::string& networkAddress)
{
    PointDatabase db;
    db.leadWord = -1;
    db.networkAddress = networkAddress;
    for (const std::int32_t n : stations) {
        auto s = std::make_shared<CNodeProp>();
        s->m_station = n;
        s->m_address = "192.168.1." + std::to_string(n);
        db.listNodeProp.AddTail(s);
    }
    for (const auto& address : operatorStations) {
        auto s = std::make_shared<COSNodeProp>();
        s->m_address = address;
        db.listOSNodeProp.AddTail(s);
    }
    // The stored counts are taken from the lists, so header and contents agree.
    db.recordCounts[0] = static_cast<std::int32_t>(stations.size());
    db.recordCounts[1] = static_cast<std::int32_t>(operatorStations.size());
    savePointDatabase(db, file);
}

TempFolder::TempFolder()
{
    // mkdtemp replaces the six X in place, hence the writable string that becomes the path
    // afterwards.
    std::string pattern = (fs::temp_directory_path() / "dcs_zalto_XXXXXX").string();
    if (!::mkdtemp(pattern.data()))
        throw std::runtime_error("cannot make a temporary folder");
    m_path = pattern;
}

TempFolder::~TempFolder()
{
    // With an error code, remove_all reports a failed removal there instead of throwing out of the
    // destructor.
    std::error_code ec;
    fs::remove_all(m_path, ec);
}

void writeStandInController(const fs::path& folder)
{
    const fs::path file = folder / "test";
    // The pid and stop files are written under a .tmp name and then moved, so a waiting test never
    // sees them half written. The short sleep matters because the shell runs its trap only between
    // commands.
    writeText(file, R"(#!/bin/sh
# Stand-in controller of the manager's tests.
dir=$(dirname "$0")
n=$2
line=${0##*/}
for a in "$@"; do line="$line $a"; done
# The stop signal is taken before the pid is published, so that a stop never finds it untrapped.
trap 'echo stopped >> "$dir/stopped_$n.tmp" && mv "$dir/stopped_$n.tmp" "$dir/stopped_$n"; exit 0' TERM
echo "$line" >> "$dir/started_$n"
echo $$ > "$dir/pid_$n.tmp" && mv "$dir/pid_$n.tmp" "$dir/pid_$n"
[ -e "$dir/exit_$n" ] && exit 0
while :; do sleep 0.05; done
)");
    ::chmod(file.c_str(), 0755);
}

std::string readText(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeText(const fs::path& file, const std::string& text)
{
    fs::create_directories(file.parent_path());
    // The unnamed stream closes at the end of the statement, so the text is in the file on return.
    std::ofstream(file, std::ios::binary) << text;
}

bool waitForFile(const fs::path& file, int ms)
{
    for (int i = 0; i < ms / 10; ++i) {
        if (fs::exists(file))
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // A last look after the final sleep; with ms below 10 it is the only one.
    return fs::exists(file);
}

bool waitForEnd(pid_t pid, int ms)
{
    for (int i = 0; i <= ms / 10; ++i) {
        siginfo_t info{};
        // WNOWAIT leaves the ended child to be reaped by its owner. An error, such as a pid that
        // is no child, ends the wait at once.
        if (::waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) != 0)
            return false;
        // While the child still runs, WNOHANG returns success with si_pid 0.
        if (info.si_pid == pid)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

std::vector<std::string> RecordingLog::shownTexts() const
{
    std::vector<std::string> out;
    for (const auto& m : shown())
        out.push_back(m.text);
    return out;
}

} // namespace dcs::zalto::fixture
