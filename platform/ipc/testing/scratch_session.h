// Test support for window classes: a private runtime folder, name prefix and registry for one test
// (and the programs it starts, which inherit them), helper programs beside the test, and waiting
// for a condition.
#pragma once

#include "platform/process/testing/scoped_environment.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace dcs::ipctest {

// A short temporary folder (so that socket paths stay short) set as $XDG_RUNTIME_DIR, a prefix of
// its own as $DCS_SHM_PREFIX and a registry file in it as $DCS_REGISTRY; removed at the end, and the
// variables given back as they were.
class ScratchSession {
public:
    ScratchSession();
    ~ScratchSession();
    ScratchSession(const ScratchSession&) = delete;
    ScratchSession& operator=(const ScratchSession&) = delete;

    const std::filesystem::path& dir() const { return m_dir; }
    // The name prefix set as $DCS_SHM_PREFIX.
    const std::string& prefix() const { return m_prefix; }

private:
    std::filesystem::path m_dir;
    std::string m_prefix;
    // The variables set, given back as they were when the session ends.
    std::vector<std::unique_ptr<processtest::ScopedEnvironment>> m_environment;
};

// A project folder "home" (holding "Project/") in a scratch session of its own, the program folder
// ($DCS_HOME) and the current folder while it lives; both are restored afterwards.
class ProjectHome {
public:
    ProjectHome();
    ~ProjectHome();
    ProjectHome(const ProjectHome&) = delete;
    ProjectHome& operator=(const ProjectHome&) = delete;

    const std::filesystem::path& path() const { return m_home; }

private:
    ScratchSession m_session;
    std::filesystem::path m_home;
    std::filesystem::path m_oldFolder;
    std::optional<std::string> m_oldHome;
};

// A program built beside the running test executable.
std::filesystem::path helperProgram(const std::string& name);

// Installs a built program into `folder` (a hard link where the file system allows, else a copy),
// so that it runs from there and finds the programs it starts beside it; the path of the copy.
std::filesystem::path programCopy(const std::filesystem::path& program, const std::filesystem::path& folder);

// Polls `condition` every 10 ms until it holds (true) or `timeout` passes (false).
bool waitFor(const std::function<bool()>& condition, std::chrono::milliseconds timeout);

// True when `signal` is in the mask `field` of the main thread of process `pid`, as
// /proc/<pid>/status shows it: "SigBlk:" (held), "SigCgt:" (caught), "SigIgn:" (ignored),
// "ShdPnd:" (waiting for the process). False when the process or the field is not there.
bool inSignalMask(int pid, const std::string& field, int signal);

// Waits until process `pid` catches `signal` (a program has installed its handler, so that the
// signal reaches it rather than ending it); false after `timeout`.
bool waitForSignalHandler(int pid, int signal, std::chrono::milliseconds timeout);

} // namespace dcs::ipctest
