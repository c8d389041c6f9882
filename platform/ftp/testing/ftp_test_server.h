// FTP servers on loopback addresses for the tests: Debian's python3-pyftpdlib started by
// ftp_test_server.py, one server per address (127.0.0.x), all on one free port, each serving its
// own root folder to one account. The servers end with the object.
#pragma once

#include "platform/process/process.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace dcs::testing {

class FtpTestServer {
public:
    // (address, root folder) pairs. Throws std::runtime_error when the servers do not start.
    FtpTestServer(const std::vector<std::pair<std::string, std::filesystem::path>>& roots,
                  const std::string& user, const std::string& password);
    ~FtpTestServer();
    FtpTestServer(const FtpTestServer&) = delete;
    FtpTestServer& operator=(const FtpTestServer&) = delete;

    std::uint16_t port() const { return m_port; }
    // The commands the servers received so far, one "ADDRESS COMMAND ARGUMENT" line each.
    std::string commands() const;

private:
    std::filesystem::path m_folder;
    ChildProcess m_process;
    std::uint16_t m_port = 0;
};

} // namespace dcs::testing
