// Test support: stub programs in a test's program folder that record how they were started (the
// argument vector, the working folder, the wish for a maximised window), for tests of the software switches, the
// menu commands and the buttons that start programs.
#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace dcs::stubtest {

// One recorded start.
struct StubStart {
    std::filesystem::path workingFolder;
    bool maximised = false;        // the starter asked for a maximised window
    std::vector<std::string> argv; // argv[0] as the starter gave it, then the arguments
    friend bool operator==(const StubStart&, const StubStart&) = default;
};

// Stub programs in a program folder.
class StubPrograms {
public:
    // Puts one stub (an executable file) into `folder` under each name; throws std::runtime_error
    // when it cannot.
    StubPrograms(std::filesystem::path folder, const std::vector<std::string>& names);

    const std::filesystem::path& folder() const { return m_folder; }
    std::filesystem::path path(const std::string& name) const { return m_folder / name; }
    // One more stub.
    void add(const std::string& name);

    // The starts of that stub so far, in no particular order.
    std::vector<StubStart> starts(const std::string& name) const;
    // Waits until the stub has been started at least `count` times, at most `timeout`; its starts
    // then, or nothing on time-out.
    std::optional<std::vector<StubStart>> waitForStarts(const std::string& name, std::size_t count,
                                                        std::chrono::milliseconds timeout) const;
    // The one start of that stub, waiting at most `timeout` for it.
    std::optional<StubStart> waitForStart(const std::string& name, std::chrono::milliseconds timeout) const;

private:
    std::filesystem::path m_folder;
};

} // namespace dcs::stubtest
