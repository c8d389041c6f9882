// Reply lines joined across reads.
#include "simulator/commands/reply_lines.h"

#include <algorithm>
#include <iterator>

namespace dcs::simulator {

namespace {

// Collects the bytes of successive reads into one pending line and hands back the ended lines that
// pass the filters. The pending line stays in the reader between calls, so each connection needs
// its own reader, with finish() after the last add().
constexpr std::string_view kErrorWords[] = {"WRITESNPERROR", "READSNPERROR", "WRITEINIERROR", "READINIERROR"};

bool isBlank(std::string_view s) { return s.find_first_not_of(' ') == std::string_view::npos; }

} // namespace

void ReplyLineReader::end(std::vector<std::string>& shown)
{
    // Counted before the filters, so that callers can see progress even when a line is hidden.
    ++m_ended;
    const bool errorWord = std::find(std::begin(kErrorWords), std::end(kErrorWords), m_line) != std::end(kErrorWords);
    if (!isBlank(m_line) && m_line != "BEGIN" && m_line != "END" && !(m_rules.hideErrorWords && errorWord))
        shown.push_back(std::move(m_line));
    m_line.clear();
}

std::vector<std::string> ReplyLineReader::add(std::string_view bytes)
{
    std::vector<std::string> shown;
    if (m_rules.ignoreReadBeginningWithZero && m_line.empty() && !bytes.empty() && bytes.front() == '\0')
        return shown;
    while (!bytes.empty()) {
        const std::size_t zero = bytes.find('\0');
        // The pending line is below the limit here, so room is at least 1 and the loop advances.
        // With 998 bytes held, "abcd" adds "ab", is cut at 1000, and "cd" begins the next line.
        const std::size_t room = kMaxLineBytes - m_line.size();
        const std::size_t take = std::min({zero, bytes.size(), room});
        m_line.append(bytes.substr(0, take));
        bytes.remove_prefix(take);
        if (take == zero) {
            bytes.remove_prefix(1);
            end(shown);
        } else if (m_line.size() == kMaxLineBytes) {
            end(shown);
        }
    }
    return shown;
}

std::vector<std::string> ReplyLineReader::finish()
{
    std::vector<std::string> shown;
    if (!m_line.empty())
        end(shown);
    return shown;
}

} // namespace dcs::simulator
