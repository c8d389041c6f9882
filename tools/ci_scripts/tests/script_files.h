// Files and shell commands for the tests of the scripts around the test command.
#pragma once

#include "platform/process/process.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace dcs::scripttest {

// Writes `text` into `file` (its folders made), readable, writable and runnable by its owner.
inline void write(const std::filesystem::path& file, const std::string& text)
{
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
    std::filesystem::permissions(file, std::filesystem::perms::owner_all, std::filesystem::perm_options::add);
}

inline std::string read(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Runs a shell command; its exit status, or -1 when it did not end within two minutes.
inline int run(const std::string& command)
{
    const auto status = ChildProcess::start("/bin/sh", {"-c", command}).wait(std::chrono::seconds(120));
    return status ? *status : -1;
}

} // namespace dcs::scripttest
