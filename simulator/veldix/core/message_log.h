// The link's message log: 499 text slots of 199 bytes through which any thread hands a line to
// the log window (the main frame, which shows it in the communication information dialog). A line
// is taken only while a log window is set and the log is enabled; the exchange start resets the
// slot index to 0 and enables it.
#pragma once

#include "simulator/messages/comm_message_ring.h"

#include <atomic>
#include <string_view>

namespace dcs::veldix {

class MessageLog {
public:
    MessageLog() : m_ring(m_enabled) {}

    // Appends one line; callable from any thread. False when it was not taken.
    bool AddLogText(std::string_view text) { return m_ring.PostCommMessage(text); }
    // The system's text for the last socket error (errno), and for the last system error.
    bool LogSocketError();
    bool LogSystemError();
    // The system's text for an error number.
    static std::string errorText(int error);

    // The log window: `post` receives the slot index of every line taken (it must return at once).
    void setLogWindow(simulator::CommMessageRing::PostFunction post) { m_ring.setTarget(std::move(post)); }
    void clearLogWindow() { m_ring.clearTarget(); }
    void enable(bool on) { m_enabled.store(on); }
    bool enabled() const { return m_enabled.load(); }
    void resetSlot() { m_ring.reset(); }
    int currentSlot() const { return m_ring.currentSlot(); }
    std::string slotText(int slot) const { return m_ring.slotText(slot); }

private:
    std::atomic<bool> m_enabled{false};
    simulator::CommMessageRing m_ring;
};

} // namespace dcs::veldix
