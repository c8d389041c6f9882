// The signals that ask a program to stop (a supervising script, a terminal, a logout) and those of
// them this program takes.
#pragma once

#include <array>
#include <csignal>
#include <vector>

namespace dcs {

inline constexpr std::array kStopSignals{SIGTERM, SIGINT, SIGHUP};

// True when `signal` was ignored as this program started: the one who started it asked for that
// (nohup ignores SIGHUP, so that the program outlives its terminal; a script ignores SIGINT for the
// programs it starts in its background), and it stays ignored: neither held, nor caught, nor waited
// for, and the programs this one starts begin with it ignored too. The actions are read before main
// runs.
bool ignoredAtStart(int signal);

// The stop signals this program takes: those of kStopSignals not ignored at its start, and their
// set.
std::vector<int> takenStopSignals();
sigset_t stopSignalSet();

} // namespace dcs
