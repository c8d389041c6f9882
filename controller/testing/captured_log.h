// A log whose lines the tests read back: lines as StreamLog writes them, kept in memory and read
// through text(), which takes the lock the writers take, so that a test may read the log while
// threads of the code under test (connections, receivers, workers) still write to it.
#pragma once

#include "platform/log/log.h"

#include <mutex>
#include <sstream>
#include <string>

namespace fixture {

class CapturedLog : public dcs::Log {
public:
    void Show(const dcs::Message& message) override
    {
        std::lock_guard l(m_mutex);
        m_log.Show(message);
    }
    std::string text() const
    {
        std::lock_guard l(m_mutex);
        return m_text.str();
    }
    void clear()
    {
        std::lock_guard l(m_mutex);
        m_text.str("");
    }

private:
    mutable std::mutex m_mutex;
    std::ostringstream m_text;
    dcs::StreamLog m_log{&m_text};
};

} // namespace fixture
