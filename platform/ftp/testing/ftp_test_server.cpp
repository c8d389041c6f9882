// Starting and ending the loopback FTP servers of the tests.
#include "platform/ftp/testing/ftp_test_server.h"

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace dcs::testing {

namespace {

// Runs a Python FTP server as a child process and learns its port through a file in a temporary
// folder. The constructor passes the script the port file, the account and the address=root pairs,
// then polls that file; readText gives an empty string until it can be read. commands() rereads
// the server's redirected output at each call.
std::string readText(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace

FtpTestServer::FtpTestServer(const std::vector<std::pair<std::string, std::filesystem::path>>& roots,
                             const std::string& user, const std::string& password)
{
    char pattern[] = "/tmp/dcs_ftp_XXXXXX";
    if (!::mkdtemp(pattern))
        throw std::runtime_error("cannot make a folder for the FTP server");
    m_folder = pattern;
    const auto ready = m_folder / "port";
    const auto log = m_folder / "commands.txt";
    // With exec the shell becomes the Python process, so terminate() reaches the server and not a
    // shell around it.
    std::string command = "exec /usr/bin/python3 '" + std::string(DCS_FTP_TEST_SERVER) + "' '" + ready.string() +
                          "' '" + user + "' '" + password + "'";
    for (const auto& [address, root] : roots)
        command += " '" + address + "=" + root.string() + "'";
    command += " > '" + log.string() + "'";
    m_process = ChildProcess::start("/bin/sh", {"-c", command});
    // At most 500 tries 20 ms apart, about 10 s; a process that has ended stops the wait early.
    for (int i = 0; i < 500 && m_port == 0; ++i) {
        const std::string text = readText(ready);
        if (!text.empty())
            m_port = static_cast<std::uint16_t>(std::stoi(text));
        else if (!m_process.running())
            break;
        else
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // The destructor does not run when a constructor throws, so the process and folder are cleared
    // here.
    if (m_port == 0) {
        m_process.terminate();
        std::filesystem::remove_all(m_folder);
        throw std::runtime_error("the FTP test server did not start (is python3-pyftpdlib installed?)");
    }
}

FtpTestServer::~FtpTestServer()
{
    m_process.terminate(std::chrono::milliseconds(2000));
    std::error_code ec;
    std::filesystem::remove_all(m_folder, ec);
}

std::string FtpTestServer::commands() const { return readText(m_folder / "commands.txt"); }

} // namespace dcs::testing
