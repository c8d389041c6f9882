// A program started with a signal ignored.
#include "platform/process/testing/ignored_at_start.h"

#include <pthread.h>

namespace dcs::processtest {

namespace {

void setAction(int signal, void (*handler)(int))
{
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    ::sigaction(signal, &action, nullptr);
}

} // namespace

IgnoredForWhatStarts::IgnoredForWhatStarts(int signal)
{
    sigset_t all;
    sigemptyset(&all);
    for (std::size_t i = 0; i < kStopSignals.size(); ++i) {
        sigaddset(&all, kStopSignals[i]);
        // Ignored first: a stop waiting is dropped, not delivered once let through.
        ::sigaction(kStopSignals[i], nullptr, &m_actionsBefore[i]);
        setAction(kStopSignals[i], SIG_IGN);
    }
    ::pthread_sigmask(SIG_UNBLOCK, &all, &m_maskBefore);
    // Default actions come only after the unblocking, while a waiting stop could still have ended
    // the process under them. `signal` keeps the SIG_IGN set above.
    for (const int s : kStopSignals)
        if (s != signal)
            setAction(s, SIG_DFL);
}

// The mask goes back first, so stop signals held before the scope are held again when their
// earlier actions return.
IgnoredForWhatStarts::~IgnoredForWhatStarts()
{
    ::pthread_sigmask(SIG_SETMASK, &m_maskBefore, nullptr);
    for (std::size_t i = 0; i < kStopSignals.size(); ++i)
        ::sigaction(kStopSignals[i], &m_actionsBefore[i], nullptr);
}

ChildProcess startIgnoring(int signal, const std::string& program, const std::vector<std::string>& args,
                           const std::vector<std::string>& extraEnv)
{
    // ChildProcess::start resets the taken stop signals, so the ignoring has to happen after it,
    // in the shell. The program becomes $0 and its arguments "$@", which keeps their blanks and
    // quotes intact; exec keeps both the ignored signal and the process id.
    std::vector<std::string> shellArgs = {"-c", "trap '' " + std::to_string(signal) + "; exec \"$0\" \"$@\"", program};
    shellArgs.insert(shellArgs.end(), args.begin(), args.end());
    return ChildProcess::start("/bin/sh", shellArgs, extraEnv);
}

} // namespace dcs::processtest
