// Programs started with their standard error in a file.
#include "platform/ipc/testing/program_output.h"

#include <fstream>
#include <iterator>

namespace dcs::ipctest {

ChildProcess startWithStderr(const std::string& program, const std::vector<std::string>& args,
                             const std::filesystem::path& err, std::vector<std::string> extraEnv)
{
    std::vector<std::string> words = {"-c", "exec \"$0\" \"$@\" 2>\"$DCS_TEST_STDERR\"", program};
    words.insert(words.end(), args.begin(), args.end());
    extraEnv.push_back("DCS_TEST_STDERR=" + err.string());
    return ChildProcess::start("/bin/sh", words, extraEnv);
}

std::string fileText(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace dcs::ipctest
