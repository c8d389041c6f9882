// The controllers' reply lines as they come on one connection of TCP 7906, read after read: a line
// ends at its zero byte, also when its bytes come in two or more reads. A line that grows to
// kMaxLineBytes without its zero byte is cut there and goes on as the next line, so that a peer that
// never ends its line holds no more than that. "BEGIN", "END" and lines of spaces only (the empty
// ones among them) are never shown; each link adds its own rules.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace dcs::simulator {

struct ReplyLineRules {
    // "WRITESNPERROR", "READSNPERROR", "WRITEINIERROR" and "READINIERROR" are taken without being
    // shown (Nexlo).
    bool hideErrorWords = false;
    // A read whose first byte is zero, while no line is begun, is ignored whole (VELDIX_COM_W8DCS).
    bool ignoreReadBeginningWithZero = false;
};

class ReplyLineReader {
public:
    // The most one read takes.
    static constexpr std::size_t kReadBytes = 1000;
    static constexpr std::size_t kMaxLineBytes = 1000;

    explicit ReplyLineReader(ReplyLineRules rules) : m_rules(rules) {}

    // The lines to show that the bytes of one read end, GBK as received.
    std::vector<std::string> add(std::string_view bytes);
    // At the end of the connection: the line begun and not ended, when it is one to show.
    std::vector<std::string> finish();
    // Lines ended so far (also those not shown, and those cut at kMaxLineBytes).
    std::uint64_t linesEnded() const { return m_ended; }

private:
    void end(std::vector<std::string>& shown);

    ReplyLineRules m_rules;
    std::string m_line; // the line begun
    std::uint64_t m_ended = 0;
};

} // namespace dcs::simulator
