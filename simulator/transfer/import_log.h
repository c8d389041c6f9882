// The import's log "导入错误记录.txt": one line per rejected row and per warning, in GBK with CR LF.
#pragma once

#include "simulator/transfer/relation_import.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace dcs::simulator {

constexpr const char* kImportLogName = "导入错误记录.txt";

// The reason text of a code ("异常导入错误" for an unknown one).
std::string ImportReasonText(char code);
// "警告:第%d行(“%s”)" or "错误:第%d行(“%s”)", the reason text and CR LF (UTF-8).
std::string ImportLogLine(const ImportLogEntry& entry);
// The whole log as stored (GBK).
std::string ImportLogBytes(const std::vector<ImportLogEntry>& entries);

// The log file, created (emptied) before the import changes anything, written when it is done.
class ImportLogFile {
public:
    // Throws std::runtime_error "打开文件失败:" + the system's reason when it cannot be created.
    explicit ImportLogFile(const std::filesystem::path& file);
    // Writes the entries and closes the file; false when that fails.
    bool write(const std::vector<ImportLogEntry>& entries);
    const std::filesystem::path& path() const { return m_path; }

private:
    struct Closer {
        void operator()(std::FILE* f) const { std::fclose(f); }
    };
    std::filesystem::path m_path;
    std::unique_ptr<std::FILE, Closer> m_file;
};

} // namespace dcs::simulator
