// A stub program for tests: copied into a test's program folder under the name of a program the
// station starts ("Trend", "Dovo"), it records each start and ends at once. The record of a start
// is the file "<name>.starts/<pid>.start" beside the program: the working folder, the value of
// DCS_SHOW_MAXIMIZED (the starter's wish for a maximised window; empty when unset) and then every
// argument from argv[0] on, each ended by a NUL byte; it appears whole (written, then renamed).
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include <unistd.h>

int main(int argc, char** argv)
{
    std::error_code ec;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) {
        std::fprintf(stderr, "stub: cannot find itself: %s\n", ec.message().c_str());
        return 1;
    }
    const std::filesystem::path records = self.parent_path() / (self.filename().string() + ".starts");
    std::filesystem::create_directories(records, ec);
    const std::string pid = std::to_string(::getpid());
    const std::filesystem::path part = records / (pid + ".part");
    {
        std::ofstream out(part, std::ios::binary);
        const std::filesystem::path cwd = std::filesystem::current_path(ec);
        out << cwd.string() << '\0';
        const char* maximised = std::getenv("DCS_SHOW_MAXIMIZED");
        out << (maximised ? maximised : "") << '\0';
        for (int i = 0; i < argc; ++i)
            out << argv[i] << '\0';
        if (!out.flush()) {
            std::fprintf(stderr, "stub: cannot write %s\n", part.c_str());
            return 1;
        }
    }
    std::filesystem::rename(part, records / (pid + ".start"), ec);
    if (ec) {
        std::fprintf(stderr, "stub: cannot record the start: %s\n", ec.message().c_str());
        return 1;
    }
    return 0;
}
