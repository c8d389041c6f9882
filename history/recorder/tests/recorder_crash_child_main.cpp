// A recorder child for the crash test: records the moving test station into a folder tick after
// tick and, after each tick has returned (its units synced), appends the tick's number to a report
// file.
//   recorder_crash_child <program folder> <report file> <first tick> <ticks>
#include "history/recorder/tests/recorder_station.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace ht = dcs::history::testing;

int main(int argc, char** argv)
{
    if (argc != 5)
        return 2;
    const std::int64_t first = std::atoll(argv[3]);
    const std::int64_t ticks = std::atoll(argv[4]);
    const int fd = ::open(argv[2], O_WRONLY | O_CREAT | O_APPEND, 0644);
    if (fd < 0)
        return 3;
    ht::RecorderStation s(argv[1]);
    ht::fillMovingStation(s, ht::kCrashStationPoints);
    dcs::history::Recorder& r = s.start(ht::kCrashStationStart + static_cast<std::int32_t>(first));
    for (std::int64_t n = first; n < first + ticks; ++n) {
        const auto now = ht::kCrashStationStart + static_cast<std::int32_t>(n);
        ht::setMovingValues(s, ht::kCrashStationPoints, n, now);
        r.Tick(now);
        const std::string line = std::to_string(n) + "\n";
        if (::write(fd, line.data(), line.size()) != static_cast<ssize_t>(line.size()))
            return 4;
    }
    ::close(fd);
    return 0;
}
