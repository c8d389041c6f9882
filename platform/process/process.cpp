#include "platform/process/process.h"

#include "platform/process/stop_signals.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <spawn.h>
#include <stdexcept>
#include <sys/wait.h>
#include <thread>
#include <utility>

extern char** environ;

namespace dcs {

ChildProcess::~ChildProcess() = default;

ChildProcess::ChildProcess(ChildProcess&& o) noexcept
    : m_pid(std::exchange(o.m_pid, -1)), m_status(o.m_status)
{
}

ChildProcess& ChildProcess::operator=(ChildProcess&& o) noexcept
{
    m_pid = std::exchange(o.m_pid, -1);
    m_status = o.m_status;
    return *this;
}

ChildProcess ChildProcess::start(const std::string& program, const std::vector<std::string>& args,
                                 const std::vector<std::string>& extraEnv)
{
    return startAs(program, program, args, extraEnv);
}

ChildProcess ChildProcess::startAs(const std::string& program, const std::string& argv0,
                                   const std::vector<std::string>& args, const std::vector<std::string>& extraEnv)
{
    std::vector<std::string> argStore{argv0};
    argStore.insert(argStore.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& a : argStore)
        argv.push_back(a.data());
    argv.push_back(nullptr);

    std::vector<std::string> envStore;
    for (char** e = environ; *e; ++e) {
        std::string v = *e;
        bool replaced = false;
        for (const auto& x : extraEnv) {
            auto eq = x.find('=');
            if (eq != std::string::npos && v.compare(0, eq + 1, x, 0, eq + 1) == 0)
                replaced = true;
        }
        if (!replaced)
            envStore.push_back(v);
    }
    envStore.insert(envStore.end(), extraEnv.begin(), extraEnv.end());
    std::vector<char*> envp;
    for (auto& e : envStore)
        envp.push_back(e.data());
    envp.push_back(nullptr);

    // The child starts with every signal let through and the stop signals this program takes at
    // their default actions, whatever it holds back or ignores of them now (a window program holds
    // its stop signals until its orderly stop is in place, and ignores them during its teardown).
    // A stop signal ignored at this program's start is left alone and so stays ignored: the user
    // who started a program under nohup means everything it starts.
    posix_spawnattr_t attributes;
    ::posix_spawnattr_init(&attributes);
    sigset_t none;
    sigemptyset(&none);
    const sigset_t stop = stopSignalSet();
    ::posix_spawnattr_setsigmask(&attributes, &none);
    ::posix_spawnattr_setsigdefault(&attributes, &stop);
    ::posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    ChildProcess c;
    int rc = ::posix_spawn(&c.m_pid, program.c_str(), nullptr, &attributes, argv.data(), envp.data());
    ::posix_spawnattr_destroy(&attributes);
    if (rc != 0)
        throw std::runtime_error("cannot start " + program + ": " + std::strerror(rc));
    return c;
}

bool ChildProcess::running()
{
    return m_pid > 0 && !wait(std::chrono::milliseconds(0));
}

bool ChildProcess::signal(int sig)
{
    return m_pid > 0 && !m_status && ::kill(m_pid, sig) == 0;
}

std::optional<int> ChildProcess::wait(std::chrono::milliseconds timeout)
{
    if (m_status || m_pid <= 0)
        return m_status;
    auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        int st = 0;
        pid_t r = ::waitpid(m_pid, &st, WNOHANG);
        if (r == m_pid) {
            m_status = WIFEXITED(st) ? WEXITSTATUS(st) : 128 + WTERMSIG(st);
            return m_status;
        }
        if (r < 0 && errno == ECHILD) {
            // Reaped elsewhere (or never ours): it has ended, with an unknown status.
            m_status = -1;
            return m_status;
        }
        if (r < 0 && errno != EINTR)
            return std::nullopt;
        if (std::chrono::steady_clock::now() >= deadline)
            return std::nullopt;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

int ChildProcess::terminate(std::chrono::milliseconds grace)
{
    signal(SIGTERM);
    if (auto s = wait(grace))
        return *s;
    signal(SIGKILL);
    return wait(std::chrono::milliseconds(10000)).value_or(-1);
}

} // namespace dcs
