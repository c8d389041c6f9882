// The ring of communication message slots.
#include "simulator/messages/comm_message_ring.h"
#include "platform/text/text.h"

#include <algorithm>
#include <system_error>
#include <utility>

namespace dcs::simulator {

namespace {

// The longest start of `text` that takes at most `limit` bytes in GBK, cut between characters.
std::string_view cutToGbkBytes(std::string_view text, std::size_t limit)
{
    std::size_t used = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        // The length of the UTF-8 sequence that starts here (a stray byte counts as one).
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t n = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
        n = std::min(n, text.size() - i);
        const std::size_t width = gbkLength(text.substr(i, n));
        if (used + width > limit)
            break;
        used += width;
        i += n;
    }
    return text.substr(0, i);
}

} // namespace

void CommMessageRing::setTarget(PostFunction post)
{
    std::lock_guard lock(m_targetMutex);
    m_post = std::move(post);
}

int CommMessageRing::advance()
{
    // Several threads post at once: each one gets its own slot.
    int current = m_slot.load();
    int next;
    do {
        next = (current < 0 || current >= kSlotCount - 1) ? 0 : current + 1;
    } while (!m_slot.compare_exchange_weak(current, next));
    return next;
}

bool CommMessageRing::PostCommMessage(std::string_view text)
{
    if (!m_dynamicRefresh.load())
        return false;
    std::lock_guard target(m_targetMutex);
    if (!m_post)
        return false;
    const int slot = advance();
    {
        std::lock_guard lock(m_slotMutex);
        m_slots[static_cast<std::size_t>(slot)].assign(cutToGbkBytes(text, kMaxText));
    }
    m_post(slot);
    return true;
}

std::string CommMessageRing::slotText(int slot) const
{
    if (slot < 0 || slot >= kSlotCount)
        return {};
    std::lock_guard lock(m_slotMutex);
    return m_slots[static_cast<std::size_t>(slot)];
}

bool ReportSocketError(CommMessageRing& ring, int error)
{
    return ring.PostCommMessage(std::error_code(error, std::generic_category()).message());
}

} // namespace dcs::simulator
