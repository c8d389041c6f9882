// An FTP client over libcurl, in place of the original platform's Internet client classes: log in to
// a server, put a local file to a remote path and get a remote file into a local path, binary
// (type I), active mode. The password is handed to libcurl apart from the address, so no error
// text carries it.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

namespace dcs {

struct FtpLogin {
    std::string user;
    std::string password;
};

struct FtpOptions {
    std::uint16_t port = 21;
    std::chrono::milliseconds connectTimeout{15000};
    // A transfer that moves no byte for this long fails.
    std::chrono::milliseconds stallTimeout{30000};
};

class FtpConnection {
public:
    FtpConnection();
    ~FtpConnection();
    FtpConnection(FtpConnection&&) noexcept;
    FtpConnection& operator=(FtpConnection&&) noexcept;
    FtpConnection(const FtpConnection&) = delete;
    FtpConnection& operator=(const FtpConnection&) = delete;

    // Connects to `host` (a dotted address or a name) and logs in. False when the server cannot be
    // reached or refuses the login; error() tells why.
    bool open(const std::string& host, const FtpLogin& login, const FtpOptions& options = {});
    bool isOpen() const { return m_open; }

    // Remote paths beginning with "/" are absolute on the server, others relative to the login
    // folder. Each returns false with error() set when the transfer fails.
    bool put(const std::filesystem::path& local, const std::string& remote);
    // The local file is replaced only when the whole remote file has arrived.
    bool get(const std::string& remote, const std::filesystem::path& local);

    void close();
    const std::string& error() const { return m_error; }

private:
    struct Handle;
    bool perform(const std::string& what);
    std::string url(const std::string& remote) const;

    std::unique_ptr<Handle> m_handle;
    std::string m_base; // "ftp://host:port/"
    bool m_open = false;
    std::string m_error;
};

} // namespace dcs
