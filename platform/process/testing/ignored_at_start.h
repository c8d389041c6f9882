// A program started with a signal ignored, as nohup starts it with SIGHUP ignored and a script
// starts a program in its background with SIGINT ignored.
#pragma once

#include "platform/process/process.h"
#include "platform/process/stop_signals.h"

#include <array>
#include <csignal>
#include <string>
#include <vector>

namespace dcs::processtest {

// For the scope, the stop signals of the calling thread as a program has them when started with
// `signal` ignored: let through, `signal` ignored and the others at their default actions (a stop
// an earlier test of this process left waiting is dropped); the mask and the actions that were
// come back at the end. What this test starts meanwhile begins so, among it a fresh copy of the
// test program that a death test of the "threadsafe" style starts.
class IgnoredForWhatStarts {
public:
    explicit IgnoredForWhatStarts(int signal);
    ~IgnoredForWhatStarts();
    IgnoredForWhatStarts(const IgnoredForWhatStarts&) = delete;
    IgnoredForWhatStarts& operator=(const IgnoredForWhatStarts&) = delete;

private:
    sigset_t m_maskBefore{};
    std::array<struct sigaction, kStopSignals.size()> m_actionsBefore{};
};

// Starts `program` as ChildProcess::start does, through a shell that ignores `signal` and then runs
// the program in its own process (the number the ChildProcess holds): the program starts with
// `signal` ignored, whatever this test has.
ChildProcess startIgnoring(int signal, const std::string& program, const std::vector<std::string>& args,
                           const std::vector<std::string>& extraEnv = {});

} // namespace dcs::processtest
