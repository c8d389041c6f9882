// The import's log lines and file.
#include "simulator/transfer/import_log.h"
#include "platform/text/text.h"

#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace dcs::simulator {

// Turns import log entries into text and stores them: a reason code becomes its text, an entry one
// line, and the joined lines one block of bytes. The text stays UTF-8 until the whole block is
// converted to GBK. ImportLogFile opens its file on construction and closes it on the first write,
// so one object serves one write.
std::string ImportReasonText(char code)
{
    switch (code) {
    case 'a': return "DCS数据点已经有输入连接";
    case 'd': return "DCS数据库中没有该点";
    case 'e': return "DCS点名为空";
    case 'h': return "SIM数据点已经有输入连接";
    case 'i': return "SIM数据点已经有输入连接不能作为输出";
    case 'n': return "SIM点名为空";
    case 'o': return "SIM数据点已经有输出连接不能作为输入";
    case 's': return "SIM数据库中没有该点";
    case 't': return "类型不匹配";
    default: return "异常导入错误";
    }
}

std::string ImportLogLine(const ImportLogEntry& entry)
{
    return std::string(entry.warning() ? "警告" : "错误") + ":第" + std::to_string(entry.row) + "行(“" + entry.texts +
           "”)" + ImportReasonText(entry.reason) + "\r\n";
}

std::string ImportLogBytes(const std::vector<ImportLogEntry>& entries)
{
    std::string text;
    for (const ImportLogEntry& e : entries)
        text += ImportLogLine(e);
    return utf8ToGbk(text);
}

ImportLogFile::ImportLogFile(const std::filesystem::path& file) : m_path(file), m_file(std::fopen(file.c_str(), "wb"))
{
    if (!m_file)
        throw std::runtime_error(std::string("打开文件失败:") + std::strerror(errno));
}

bool ImportLogFile::write(const std::vector<ImportLogEntry>& entries)
{
    if (!m_file)
        return false;
    const std::string bytes = ImportLogBytes(entries);
    const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), m_file.get()) == bytes.size();
    // release() gives up ownership first, so the Closer does not close the stream again. The close
    // comes before the test of ok: the file is closed even after a short write, and a flush
    // failing in fclose also returns false.
    return std::fclose(m_file.release()) == 0 && ok;
}

} // namespace dcs::simulator
