/*
 * Writes each message as one flushed line, letting one thread in at a time.
 */
#include "controller/log.h"

#include <iostream>

namespace dcs::controller {

Log::Log(std::ostream* err) : m_err(err ? err : &std::cerr) {}

void Log::message(std::string_view line)
{
    std::lock_guard lock(m_mutex);
    *m_err << line << '\n';
    m_err->flush();
}

} // namespace dcs::controller
