// Test fixtures of the link: a program folder in a temporary directory for a station database and a
// start document, a shared-memory prefix of its own, and the station database of the tests. The
// simulator stand-in (zemfi.so) is the one $ZEMFI_LIBRARY names, as a user's set-up gives it.
#pragma once

#include "platform/log/log.h"
#include "pointdb/point_database.h"
#include "simulator/veldix/core/veldix_link.h"

#include <chrono>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace dcs::veldix::testing {

class ProgramFolder {
public:
    ProgramFolder();
    ~ProgramFolder();
    ProgramFolder(const ProgramFolder&) = delete;
    ProgramFolder& operator=(const ProgramFolder&) = delete;

    const std::filesystem::path& root() const { return m_root; }
    std::filesystem::path file(std::string_view name) const { return m_root / name; }
    void write(std::string_view name, std::string_view bytes) const;
    std::string read(std::string_view name) const;
    // "RDB_E.rdb" in the form the link reads (with or without the -1 marker).
    void writeDatabase(const PointDatabase& db, bool header = true) const;

private:
    std::filesystem::path m_root;
    std::string m_prefix;
};

// Stations 1, 3 and 5 (type 2) and 7 (type 3), listed 3, 1, 7, 5; points:
// AI 11 "AI_A" (station 1, value 1.5), 12 "AI_B" (3), 13 "AI_C" (7); RT 21 "RT_A" (3);
// TC 31 "TC_A" (5); DI 41 "DI_A" (1, value 1); AO 51 "AO_X" (3, value 2.5), 52 "AO_Y" (5);
// DO 61 "DO_X" (1).
PointDatabase testDatabase();

// A link over a program folder with the stand-in loaded (std::runtime_error when it cannot be), loopback as its only address, the
// addresses of `controller` and `broadcast`, and its own ports (0: any free one).
struct LinkFixture {
    explicit LinkFixture(const ProgramFolder& folder, const std::string& controller = "127.0.0.1",
                         const std::string& broadcast = "127.0.0.1", ProgramPorts ports = {0, 0, 6600});
    std::vector<std::string> logLines() const;
    bool hasLogLine(const std::string& line) const;

    // The log lines outlive the link, whose threads write them until it ends.
    mutable std::mutex linesMutex;
    std::vector<std::string> lines;
    std::unique_ptr<StreamLog> messages;
    std::unique_ptr<VeldixLink> link;
};

// Waits for `done`, bounded by a generous time-out; its last answer.
template <class F>
bool eventually(F done, std::chrono::milliseconds limit = std::chrono::seconds(10))
{
    const auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
        if (done())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return done();
}

} // namespace dcs::veldix::testing
