#include "platform/log/log.h"

#include <iostream>

namespace dcs {

StreamLog::StreamLog(std::ostream* out) : m_out(out ? out : &std::cerr) {}

void StreamLog::Show(const Message& message)
{
    std::lock_guard lock(m_mutex);
    if (!message.caption.empty())
        *m_out << message.caption << ": ";
    *m_out << message.text << '\n';
    m_out->flush();
}

} // namespace dcs
