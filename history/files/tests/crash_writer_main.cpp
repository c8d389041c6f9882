// The writer child of the crash test: writes the units of the script into a program folder, one
// family after the other, and appends "<family> <seq>" to a report file after each unit that the
// writer reported as recorded, until it is killed or has written the units asked for.
#include "history/files/tests/unit_script.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <unistd.h>

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: history_crash_writer <program folder> <report file> <units>\n");
        return 2;
    }
    const int units = std::min(std::atoi(argv[3]), script::kMaxSeq);
    using namespace dcs::history;
    const int report = ::open(argv[2], O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (report < 0)
        return 2;
    script::useLargeUnits();
    dcs::StreamLog log;
    HistoryFileWriter writer(HistoryFolders(argv[1]), RecallLayouts(script::definitions()), log);
    for (int seq = 1; seq <= units; ++seq) {
        for (const auto family : kHistoryFileFamilies) {
            if (script::append(writer, family, seq) != AppendOutcome::Recorded)
                return 3;
            const std::string line = std::to_string(static_cast<int>(family)) + " " + std::to_string(seq) + "\n";
            if (::write(report, line.data(), line.size()) != static_cast<ssize_t>(line.size()))
                return 3;
        }
    }
    return 0;
}
