// Quenda's lines: every message written to its log file and to standard error alike.
#pragma once

#include "platform/log/bounded_file_log.h"
#include "platform/log/log.h"

#include <filesystem>
#include <memory>

namespace dcs::history {

class QuendaLog : public Log {
public:
    // The log file "Quenda.log" in the program folder (standard error alone when it cannot be opened).
    explicit QuendaLog(const std::filesystem::path& programFolder);
    void Show(const Message& message) override;
    // The file, when it could be opened.
    const BoundedFileLog* file() const { return m_file.get(); }

private:
    std::unique_ptr<BoundedFileLog> m_file;
    StreamLog m_stderr;
};

} // namespace dcs::history
