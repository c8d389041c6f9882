// Fuzz entry for the controllers' reply lines on TCP 7906, as Nexlo and VELDIX_COM_W8DCS read
// them: any received block (up to 1000 bytes) gives lines without zero bytes that reach the
// message list cut to its 199 bytes, never a crash.
#include "platform/text/text.h"
#include "simulator/commands/reply_listener.h"
#include "simulator/veldix/core/message_log.h"
#include "simulator/veldix/core/program_sockets.h"

#include <cstdlib>

namespace {

using namespace dcs;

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

void checkLines(const std::vector<std::string>& lines)
{
    for (const std::string& line : lines)
        if (line.empty() || line.find('\0') != std::string::npos || line == "BEGIN" || line == "END")
            std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static Lists lists;
    const std::string_view block(reinterpret_cast<const char*>(data),
                                 std::min(size, veldix::ProgramSockets::kReplyBlockBytes));
    const auto nexloLines = simulator::ReplyLinesOf(block);
    checkLines(nexloLines);
    for (const std::string& line : nexloLines)
        if (lists.nexlo.PostCommMessage(gbkToUtf8(line)))
            lists.check(lists.nexlo.slotText(lists.posted));
    const auto veldixLines = veldix::ReplyBlockLines(block);
    checkLines(veldixLines);
    for (const std::string& line : veldixLines)
        if (lists.veldix.AddLogText(gbkToUtf8(line)))
            lists.check(lists.veldix.slotText(lists.posted));
    return 0;
}
