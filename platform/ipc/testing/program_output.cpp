// Programs started with their standard error or output in a file.
#include "platform/ipc/testing/program_output.h"

#include <fstream>
#include <iterator>
#include <string>
#include <utility>

namespace dcs::ipctest {

namespace {

// `program` run by a shell in its own process, the descriptor `fd` written to `file`.
ChildProcess startWithOutput(const std::string& program, const std::vector<std::string>& args, int fd,
                             const std::filesystem::path& file, std::vector<std::string> extraEnv)
{
    const std::string command = "exec \"$0\" \"$@\" " + std::to_string(fd) + ">\"$DCS_TEST_OUTPUT\"";
    std::vector<std::string> words = {"-c", command, program};
    words.insert(words.end(), args.begin(), args.end());
    extraEnv.push_back("DCS_TEST_OUTPUT=" + file.string());
    return ChildProcess::start("/bin/sh", words, extraEnv);
}

} // namespace

ChildProcess startWithStderr(const std::string& program, const std::vector<std::string>& args,
                             const std::filesystem::path& err, std::vector<std::string> extraEnv)
{
    return startWithOutput(program, args, 2, err, std::move(extraEnv));
}

ChildProcess startWithStdout(const std::string& program, const std::vector<std::string>& args,
                             const std::filesystem::path& out, std::vector<std::string> extraEnv)
{
    return startWithOutput(program, args, 1, out, std::move(extraEnv));
}

std::string fileText(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace dcs::ipctest
