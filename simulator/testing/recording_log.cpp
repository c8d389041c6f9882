// Test stand-in for the message boxes.
#include "simulator/testing/recording_log.h"

namespace dcs::simulator::testing {

// Appends each message to a list under a mutex, so that messages may arrive from other threads
// while a test reads their texts or clears them.
void RecordingLog::Show(const Message& message)
{
    std::lock_guard lock(m_mutex);
    m_messages.push_back(message);
}

std::vector<std::string> RecordingLog::texts() const
{
    std::lock_guard lock(m_mutex);
    std::vector<std::string> out;
    for (const auto& m : m_messages)
        out.push_back(m.text);
    return out;
}

void RecordingLog::clear()
{
    std::lock_guard lock(m_mutex);
    m_messages.clear();
}

} // namespace dcs::simulator::testing
