// Test stand-in for the message boxes: keeps every message shown.
#pragma once

#include "platform/log/log.h"

#include <mutex>
#include <string>
#include <vector>

namespace dcs::simulator::testing {

class RecordingLog : public Log {
public:
    void Show(const Message& message) override;
    std::vector<std::string> texts() const;
    void clear();

private:
    mutable std::mutex m_mutex;
    std::vector<Message> m_messages;
};

} // namespace dcs::simulator::testing
