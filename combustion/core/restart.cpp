// Starting the next instance of the program.
#include "combustion/core/restart.h"

#include "platform/process/process.h"

#include <stdexcept>
#include <system_error>

namespace dcs::combustion {

// Finds the running program's file through the Linux link /proc/self/exe and starts a program file
// as a new process. A failed lookup gives an empty path, which StartNewInstance answers with an
// error text instead of starting anything.
std::filesystem::path OwnExecutable()
{
    std::error_code ec;
    auto path = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path() : path;
}

StartResult StartNewInstance(const std::filesystem::path& program)
{
    StartResult result;
    if (program.empty() || !program.is_absolute()) {
        result.error = "no full path of the program to start";
        return result;
    }
    try {
        ChildProcess child = ChildProcess::start(program.string(), {});
        // Set only once the start has returned without throwing.
        result.pid = child.pid();
    } catch (const std::runtime_error& e) {
        result.error = e.what();
    }
    return result;
}

} // namespace dcs::combustion
