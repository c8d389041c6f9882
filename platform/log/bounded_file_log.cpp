// The log file with its size bound and its one previous file.
#include "platform/log/bounded_file_log.h"

#include <algorithm>
#include <memory>
#include <system_error>

namespace dcs {

namespace {

// One line of a message: printable bytes and UTF-8 as they are, control bytes escaped.
std::string lineOf(const Message& message)
{
    std::string text = message.caption.empty() ? message.text : message.caption + ": " + message.text;
    std::string line;
    line.reserve(text.size() + 1);
    for (const char c : text) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x20 || b == 0x7F)
            line += escapeBytes(std::string_view(&c, 1));
        else
            line += c;
    }
    line += '\n';
    return line;
}

} // namespace

BoundedFileLog::BoundedFileLog(std::filesystem::path file, std::uintmax_t maxBytes)
    : m_file(std::move(file)), m_maxBytes(std::max<std::uintmax_t>(maxBytes, 1))
{
}

std::unique_ptr<BoundedFileLog> BoundedFileLog::open(std::filesystem::path file, std::uintmax_t maxBytes,
                                                     std::optional<Answer> defaultAnswer)
{
    std::unique_ptr<BoundedFileLog> log(new BoundedFileLog(std::move(file), maxBytes));
    log->m_out.open(log->m_file, std::ios::binary | std::ios::app);
    if (!log->m_out)
        return nullptr;
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(log->m_file, ec);
    log->m_size = ec ? 0 : size;
    log->setDefaultAnswer(defaultAnswer);
    return log;
}

std::filesystem::path BoundedFileLog::previousFile() const
{
    std::filesystem::path p = m_file;
    p += ".1";
    return p;
}

void BoundedFileLog::rotate()
{
    m_out.close();
    std::error_code ec;
    std::filesystem::rename(m_file, previousFile(), ec);
    // Should the rename fail, the file is begun anew all the same: the bound holds.
    m_out.open(m_file, std::ios::binary | std::ios::trunc);
    m_size = 0;
}

void BoundedFileLog::Show(const Message& message)
{
    std::string line = lineOf(message);
    if (line.size() > m_maxBytes) { // a line longer than the bound keeps its head
        line.resize(static_cast<std::size_t>(m_maxBytes) - 1);
        line += '\n';
    }
    std::lock_guard lock(m_mutex);
    if (m_size + line.size() > m_maxBytes)
        rotate();
    if (!m_out)
        return;
    m_out.write(line.data(), static_cast<std::streamsize>(line.size()));
    m_out.flush();
    m_size += line.size();
}

} // namespace dcs
