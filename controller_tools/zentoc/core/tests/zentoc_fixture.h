// Fixtures of the configuration tool's tests: a working folder with a point database head and the
// "\DPU" files, the file trees of three controllers served over FTP on loopback (the new
// controller 127.0.0.222 and the stations 7 and 57), and a log that records what it is told.
#pragma once

#include "controller_tools/zentoc/core/configuration.h"
#include "platform/ftp/testing/ftp_test_server.h"
#include "platform/log/log.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace dcs::zentoc::fixture {

class RecordingLog : public Log {
public:
    void Show(const Message& message) override { shown.push_back(message.text); }
    std::vector<std::string> shown;
};

std::string readText(const std::filesystem::path& file);
void writeText(const std::filesystem::path& file, const std::string& text);

// The head of a point database: the header's first integer and the network base text.
void writeDatabaseHead(const std::filesystem::path& folder, const std::string& base);

class Plant {
public:
    // Working folder with the database head (base "127.0.0.") and the files boot1, boot2,
    // sysinit.1, sysinit.2, tsysinit.1; controller trees with etc/config, macaddr and their
    // network maps; the FTP servers when `serve` is set.
    explicit Plant(bool serve = true);
    ~Plant();
    Plant(const Plant&) = delete;
    Plant& operator=(const Plant&) = delete;

    const std::filesystem::path& work() const { return m_work; }
    std::filesystem::path dpu(const std::string& name) const { return m_work / "DPU" / name; }
    // A controller's tree: "222", "7" or "57".
    std::filesystem::path controller(const std::string& lastOctet) const { return m_root / lastOctet; }
    ZentocOptions options() const;
    std::string commands() const { return m_server ? m_server->commands() : std::string(); }
    // The server accepts this login.
    static constexpr const char* kPassword = "kemv";

private:
    std::filesystem::path m_root;
    std::filesystem::path m_work;
    std::unique_ptr<dcs::testing::FtpTestServer> m_server;
};

} // namespace dcs::zentoc::fixture
