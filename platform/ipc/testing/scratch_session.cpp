// The private runtime folder, prefix and registry of a window-class test.
#include "platform/ipc/testing/scratch_session.h"

#include "platform/shm/testing/leftover_areas.h"

#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <string>
#include <thread>

#include <unistd.h>

namespace dcs::ipctest {

ScratchSession::ScratchSession()
{
    // A window socket's path holds at most 107 bytes: folder and prefix take 16 of them, so that a
    // temporary folder of 60 characters leaves room for the longest class names
    // ("VELDIX_COM_W8DCS.<pid>").
    std::string pattern = (std::filesystem::temp_directory_path() / "wXXXXXX").string();
    if (!::mkdtemp(pattern.data()))
        throw std::runtime_error("cannot make a temporary folder");
    m_dir = pattern;
    // The folder's unique name makes the prefix: sessions after one another in one process (the
    // cases of a suite) never see each other's areas.
    m_prefix = m_dir.filename().string().substr(1) + "_";
    const auto set = [this](const char* name, const std::string& value) {
        m_environment.push_back(std::make_unique<processtest::ScopedEnvironment>(name, value));
    };
    set("XDG_RUNTIME_DIR", m_dir.string());
    set("DCS_SHM_PREFIX", m_prefix);
    set("DCS_REGISTRY", (m_dir / "registry.reg").string());
}

ScratchSession::~ScratchSession()
{
    std::error_code ec;
    std::filesystem::remove_all(m_dir, ec);
    // Areas a test or its programs left behind.
    shmtest::removeAreasWithPrefix(m_prefix);
}

ProjectHome::ProjectHome() : m_home(m_session.dir() / "home"), m_oldFolder(std::filesystem::current_path())
{
    if (const char* old = std::getenv("DCS_HOME"))
        m_oldHome = old;
    std::filesystem::create_directories(m_home / "Project");
    ::setenv("DCS_HOME", m_home.c_str(), 1);
    std::filesystem::current_path(m_home);
}

ProjectHome::~ProjectHome()
{
    std::error_code ec;
    std::filesystem::current_path(m_oldFolder, ec);
    if (m_oldHome)
        ::setenv("DCS_HOME", m_oldHome->c_str(), 1);
    else
        ::unsetenv("DCS_HOME");
}

std::filesystem::path helperProgram(const std::string& name)
{
    return std::filesystem::read_symlink("/proc/self/exe").parent_path() / name;
}

std::filesystem::path programCopy(const std::filesystem::path& program, const std::filesystem::path& folder)
{
    auto copy = folder / program.filename();
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    std::filesystem::create_hard_link(program, copy, ec);
    if (ec)
        std::filesystem::copy_file(program, copy, std::filesystem::copy_options::overwrite_existing);
    return copy;
}

bool waitFor(const std::function<bool()>& condition, std::chrono::milliseconds timeout)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!condition()) {
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

bool inSignalMask(int pid, const std::string& field, int signal)
{
    // Hexadecimal masks, signal n at bit n - 1.
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(field, 0) == 0)
            return (std::stoull(line.substr(field.size()), nullptr, 16) >> (signal - 1) & 1) != 0;
    return false;
}

bool waitForSignalHandler(int pid, int signal, std::chrono::milliseconds timeout)
{
    return waitFor([&] { return inSignalMask(pid, "SigCgt:", signal); }, timeout);
}

} // namespace dcs::ipctest
