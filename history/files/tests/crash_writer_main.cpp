// The writer child of the crash tests: writes the units of the script into a program folder, one
// family after the other, and appends "<family> <seq>" to a report file after each unit that the
// writer reported as recorded, until it is killed or has written the units asked for. Or, with
// --end-before, appends the set-aside fixture's unit to its damaged file and ends the process at
// once before the set-aside step of that number.
#include "history/files/tests/unit_script.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <unistd.h>

namespace {

using namespace dcs::history;

constexpr int kEndedAtStep = 9;

int endBeforeStep(int step, const char* programFolder)
{
    const script::SetAsideFixture f = script::setAsideFixture();
    dcs::StreamLog log;
    HistoryWriterOptions options;
    options.beforeSetAsideStep = [step](SetAsideStep s) {
        if (static_cast<int>(s) == step)
            ::_exit(kEndedAtStep); // nothing undone, nothing flushed: as a crash there
        return dcs::FileFailure{};
    };
    HistoryFileWriter writer(HistoryFolders(programFolder), {}, log, options);
    writer.Append(HistoryFileFamily::NormalAnalog, f.time, f.next);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 4 && std::strcmp(argv[1], "--end-before") == 0)
        return endBeforeStep(std::atoi(argv[2]), argv[3]);
    if (argc != 4) {
        std::fprintf(stderr, "usage: history_crash_writer <program folder> <report file> <units>\n"
                             "       history_crash_writer --end-before <set-aside step> <program folder>\n");
        return 2;
    }
    const int units = std::min(std::atoi(argv[3]), script::kMaxSeq);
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
