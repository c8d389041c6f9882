// Test support: a program started with its standard error or its standard output in a file, for a
// test that waits for a line the program writes there or reads what it wrote by its end.
#pragma once

#include "platform/process/process.h"

#include <filesystem>
#include <string>
#include <vector>

namespace dcs::ipctest {

// Starts `program` as ChildProcess::start does (the process is the program itself), its standard
// error written to `err`.
ChildProcess startWithStderr(const std::string& program, const std::vector<std::string>& args,
                             const std::filesystem::path& err, std::vector<std::string> extraEnv = {});
// The same with its standard output written to `out`.
ChildProcess startWithStdout(const std::string& program, const std::vector<std::string>& args,
                             const std::filesystem::path& out, std::vector<std::string> extraEnv = {});

// The whole text of a file; empty when it is not there.
std::string fileText(const std::filesystem::path& file);

} // namespace dcs::ipctest
