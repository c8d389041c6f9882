// A log of lines in a file whose size is bounded: when a line would take the file past the bound,
// the file becomes <file>.1 (replacing an older one) and a new file begins, so that the log never
// takes more than twice the bound on disk, however many lines a flood brings. One message is one
// line: control bytes inside a message (a line break among them) are written as \xNN.
#pragma once

#include "platform/log/log.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

namespace dcs {

class BoundedFileLog : public Log {
public:
    // Opens `file` for appending (its folder must exist); the bound (at least 1 byte) counts its
    // present bytes. Nothing when it cannot be opened.
    static std::unique_ptr<BoundedFileLog> open(std::filesystem::path file, std::uintmax_t maxBytes,
                                                std::optional<Answer> defaultAnswer = std::nullopt);

    void Show(const Message& message) override;

    const std::filesystem::path& file() const { return m_file; }
    // <file>.1: the lines before the present file.
    std::filesystem::path previousFile() const;

private:
    BoundedFileLog(std::filesystem::path file, std::uintmax_t maxBytes);
    void rotate();

    std::mutex m_mutex;
    std::filesystem::path m_file;
    std::uintmax_t m_maxBytes;
    std::ofstream m_out;
    std::uintmax_t m_size = 0;
};

} // namespace dcs
