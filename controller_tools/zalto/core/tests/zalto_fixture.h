// Fixtures of the manager's tests: hand-built point database bytes, complete point databases, a
// program folder with a stand-in controller `test`, and a log that records what it is told.
#pragma once

#include "platform/bytes/bytes.h"
#include "platform/log/log.h"

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <string>
#include <sys/types.h>
#include <vector>

namespace dcs::zalto::fixture {

// The head of a point database composed byte by byte: the header with `count` as the number of
// process stations, then a CNodeProp list holding `stations`, then `tail`.
Bytes stationListBytes(std::int32_t count, const std::vector<std::int32_t>& stations, const Bytes& tail = {});

// A request frame as a peer sends it to the manager: length 19, the three-letter `code`, the word
// 51, then the two parameters, all little-endian.
Bytes frame(const char* code, std::int32_t p1, std::int32_t p2);

// A complete point database file with these process stations and operator-station addresses.
void writePointDatabase(const std::filesystem::path& file, const std::vector<std::int32_t>& stations,
                        const std::vector<std::string>& operatorStations = {},
                        const std::string& networkAddress = "192.168.1.0");

// A fresh folder below the temporary folder, removed with the object.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::filesystem::path& path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

// Writes the stand-in controller `test` into `folder`. Started with the manager's arguments it
// appends its command line (program name and arguments joined by blanks: "test  7") to
// started_<n>, writes its pid to pid_<n>, and on SIGTERM writes "stopped" to stopped_<n> and ends
// with 0. When exit_<n> exists it ends at once instead.
void writeStandInController(const std::filesystem::path& folder);

std::string readText(const std::filesystem::path& file);
void writeText(const std::filesystem::path& file, const std::string& text);
// Waits until the file exists (at most `ms` milliseconds; generous, as the machine may be busy).
bool waitForFile(const std::filesystem::path& file, int ms = 30000);
// Waits until the child process `pid` has ended, without reaping it (at most `ms` milliseconds).
bool waitForEnd(pid_t pid, int ms = 30000);

// Records every message and question; questions get `answer`. Safe from any thread (the request
// server's thread logs while the test reads): the records are read as copies.
class RecordingLog : public Log {
public:
    void Show(const Message& message) override
    {
        std::lock_guard lock(m_mutex);
        m_shown.push_back(message);
    }
    Answer Ask(const Message& message, Buttons) override
    {
        std::lock_guard lock(m_mutex);
        m_asked.push_back(message);
        return answer;
    }
    std::vector<Message> shown() const
    {
        std::lock_guard lock(m_mutex);
        return m_shown;
    }
    std::vector<Message> asked() const
    {
        std::lock_guard lock(m_mutex);
        return m_asked;
    }
    std::vector<std::string> shownTexts() const;

    std::atomic<Answer> answer{Answer::Ok};

private:
    mutable std::mutex m_mutex;
    std::vector<Message> m_shown;
    std::vector<Message> m_asked;
};

} // namespace dcs::zalto::fixture
