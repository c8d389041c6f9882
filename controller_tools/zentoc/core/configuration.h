// The configuration of a hardware controller (DPU) over FTP: from the address entered, the boot
// image and the system-initialisation file of the station's variant go to the unconfigured
// controller at the project network's address 222; for a standby station the network maps of
// the partner and of the new controller are fetched, joined and sent back. The files lie in
// "\DPU" below the working folder, the network base address comes from the point database
// "\Project\Database\RDB_E.rdb" there. A failed step shows its message and ends the run.
#pragma once

#include "platform/archive/archive_file.h"
#include "platform/ftp/ftp_client.h"
#include "platform/log/log.h"

#include <filesystem>
#include <optional>
#include <string>

namespace dcs::zentoc {

enum class ConfigKind { NewStation = 0, StandbyStation = 1 };

struct ZentocOptions {
    std::filesystem::path folder; // the working folder
    FtpLogin login;
    FtpOptions ftp;
};

// The network base text of the point database: the header's first integer, then the text.
struct BaseAddress {
    enum class Status {
        Read,
        CannotOpen,
        Damaged, // also written while it was read; `error` names the file
    };
    Status status = Status::CannotOpen;
    std::string text;
    std::string error;
};
// Read from the file's first chunk (`chunkRead` is called after it); a file written meanwhile is
// refused.
BaseAddress readBaseAddress(const std::filesystem::path& database, const ChunkReadHook& chunkRead = {});

class Configuration {
public:
    Configuration(ZentocOptions options, Log& log);

    // What OK does with the entered address: nothing when its last octet is 0 (the dialog stays
    // open, false), else the whole run (true: the dialog ends, whatever the outcome).
    bool run(const std::string& address, ConfigKind kind);

    // The steps, each true on success.
    bool downloadBootFile(int variant);
    bool downloadSysinitFile(int variant);
    bool configureStandbyNetmap(int station);

    const std::string& host() const { return m_host; }

private:
    bool put(const std::string& localFile, const std::string& remote, const char* failure);

    ZentocOptions m_options;
    Log& m_log;
    std::string m_base;
    std::string m_host;
};

} // namespace dcs::zentoc
