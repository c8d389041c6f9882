// The ring of text slots through which any thread hands a line of the communication message list
// to the main thread: a line is copied into the next slot and the slot's index is handed to the
// target window, which takes the text out while no other line can take the slot.
#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>

namespace dcs::simulator {

class CommMessageRing {
public:
    static constexpr int kSlotCount = 499;
    static constexpr std::size_t kSlotBytes = 200;              // the text and its terminating NUL
    static constexpr std::size_t kMaxText = kSlotBytes - 1;     // GBK bytes; longer texts are cut

    // Hands a slot index to the target window; must return at once (the window's message queue)
    // and must not post a line itself. No other line is posted until it returns, so the slot
    // holds this line's text meanwhile; later lines reuse the slot.
    using PostFunction = std::function<void(int slot)>;

    // `dynamicRefresh` is the exchange setting: while it is off no line is taken.
    explicit CommMessageRing(const std::atomic<bool>& dynamicRefresh) : m_dynamicRefresh(dynamicRefresh) {}

    // The target window appears when the main frame exists and goes when it begins to close.
    // Clearing waits for a post in progress, so no post reaches a window after this returns.
    void setTarget(PostFunction post);
    void clearTarget() { setTarget({}); }

    // Adds one line; callable from any thread. False when nothing was posted (no target window,
    // or dynamic refresh off).
    bool PostCommMessage(std::string_view text);

    // The text of a slot (empty for an index outside the ring).
    std::string slotText(int slot) const;

    // Back to slot 0, at every start of the exchange.
    void reset() { m_slot.store(0); }
    int currentSlot() const { return m_slot.load(); }

private:
    int advance();

    const std::atomic<bool>& m_dynamicRefresh;
    std::atomic<int> m_slot{0};
    mutable std::mutex m_slotMutex; // the slots' texts
    std::array<std::string, kSlotCount> m_slots;
    std::mutex m_targetMutex; // the target, held while posting to it
    PostFunction m_post;
};

// Puts the system's text of a socket error (an errno value) into the message list.
bool ReportSocketError(CommMessageRing& ring, int error);

} // namespace dcs::simulator
