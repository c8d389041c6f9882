// A folder of its own under the system's temporary folder, removed with everything in it.
#pragma once

#include "platform/bytes/bytes.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace fixture {

class TempFolder {
public:
    // Below `base` (the system's temporary folder when empty).
    explicit TempFolder(const std::string& name, const std::filesystem::path& base = {})
        : path((base.empty() ? std::filesystem::temp_directory_path() : base) /
               ("dcs_" + name + "_" + std::to_string(getpid())))
    {
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    ~TempFolder() { std::filesystem::remove_all(path); }

    std::filesystem::path write(const std::string& name, const dcs::Bytes& bytes) const
    {
        auto p = path / name;
        std::ofstream(p, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                 static_cast<std::streamsize>(bytes.size()));
        return p;
    }

    std::filesystem::path path;
};

} // namespace fixture
