// Child processes started by full path (never through PATH), in place of process creation and
// termination of the original platform.
#pragma once

#include <chrono>
#include <csignal>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace dcs {

class ChildProcess {
public:
    ChildProcess() = default;
    ~ChildProcess(); // does not end the child: a started program may outlive its starter
    ChildProcess(ChildProcess&& o) noexcept;
    ChildProcess& operator=(ChildProcess&& o) noexcept;
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // Starts `program` (a full path) with `args` (argv[1..]) and the current environment plus
    // `extraEnv` ("NAME=value"). Throws std::runtime_error when it cannot be started. The child
    // begins with no signal held and the stop signals as this program was started with them: those
    // it takes at their default actions, one ignored at its start (nohup's SIGHUP) still ignored.
    static ChildProcess start(const std::string& program, const std::vector<std::string>& args,
                              const std::vector<std::string>& extraEnv = {});
    // The same with `argv0` as the program's argv[0] (the name it is told it was started as).
    static ChildProcess startAs(const std::string& program, const std::string& argv0,
                                const std::vector<std::string>& args, const std::vector<std::string>& extraEnv = {});

    pid_t pid() const { return m_pid; }
    bool running();
    bool signal(int sig);
    // Waits for the end; the exit status (or 128 + signal; -1 when the child was reaped elsewhere),
    // or nullopt on timeout.
    std::optional<int> wait(std::chrono::milliseconds timeout);
    // SIGTERM, then SIGKILL after `grace`; returns the exit status.
    int terminate(std::chrono::milliseconds grace = std::chrono::milliseconds(3000));

private:
    pid_t m_pid = -1;
    std::optional<int> m_status;
};

} // namespace dcs
