// Fuzz entry for the controllers' reply lines on TCP 7906, as Nexlo and VELDIX_COM_W8DCS read
// them: any stream of bytes, read in pieces of any size, gives lines without zero bytes, none longer
// than a line may grow, that reach the message list cut to its 199 bytes, never a crash; and
// Nexlo's lines do not depend on where the reads end.
#include "platform/text/text.h"
#include "simulator/commands/reply_listener.h"
#include "simulator/veldix/core/message_log.h"
#include "simulator/veldix/core/program_sockets.h"

#include <cstdlib>

namespace {

using namespace dcs;
using simulator::ReplyLineReader;

struct Lists {
    std::atomic<bool> refresh{true};
    simulator::CommMessageRing nexlo{refresh};
    veldix::MessageLog veldix;
    int posted = -1;
    Lists()
    {
        nexlo.setTarget([this](int slot) { posted = slot; });
        veldix.setLogWindow([this](int slot) { posted = slot; });
        veldix.enable(true);
    }
    void check(const std::string& slotText) const
    {
        if (utf8ToGbk(slotText).size() > simulator::CommMessageRing::kMaxText)
            std::abort();
    }
};

// The lines of `stream` read in pieces of `piece` bytes (the last one shorter).
std::vector<std::string> linesOf(std::string_view stream, std::size_t piece, simulator::ReplyLineRules rules)
{
    ReplyLineReader reader(rules);
    std::vector<std::string> lines;
    for (std::size_t at = 0; at < stream.size(); at += piece)
        for (std::string& line : reader.add(stream.substr(at, piece)))
            lines.push_back(std::move(line));
    for (std::string& line : reader.finish())
        lines.push_back(std::move(line));
    for (const std::string& line : lines)
        if (line.empty() || line.size() > ReplyLineReader::kMaxLineBytes || line.find('\0') != std::string::npos ||
            line == "BEGIN" || line == "END")
            std::abort();
    return lines;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static Lists lists;
    const std::string_view stream(reinterpret_cast<const char*>(data), std::min<std::size_t>(size, 4 * ReplyLineReader::kReadBytes));
    const auto nexloLines = linesOf(stream, ReplyLineReader::kReadBytes, simulator::kNexloReplyRules);
    for (const std::size_t piece : {std::size_t{1}, std::size_t{7}, std::size_t{999}})
        if (linesOf(stream, piece, simulator::kNexloReplyRules) != nexloLines)
            std::abort();
    for (const std::string& line : nexloLines)
        if (lists.nexlo.PostCommMessage(gbkToUtf8(line)))
            lists.check(lists.nexlo.slotText(lists.posted));
    for (const std::size_t piece : {std::size_t{1}, std::size_t{13}, ReplyLineReader::kReadBytes})
        for (const std::string& line : linesOf(stream, piece, veldix::kVeldixReplyRules))
            if (lists.veldix.AddLogText(gbkToUtf8(line)))
                lists.check(lists.veldix.slotText(lists.posted));
    return 0;
}
