// An environment variable set for a scope.
#include "platform/process/testing/scoped_environment.h"

#include <cstdlib>
#include <utility>

namespace dcs::processtest {

namespace {

void put(const std::string& name, const std::optional<std::string>& value)
{
    if (value)
        ::setenv(name.c_str(), value->c_str(), 1);
    else
        ::unsetenv(name.c_str());
}

} // namespace

ScopedEnvironment::ScopedEnvironment(std::string name, const std::optional<std::string>& value) : m_name(std::move(name))
{
    // Copied before put() runs, since setenv and unsetenv may invalidate the pointer getenv
    // returned. A variable that was set but empty comes back empty, not removed, because m_before
    // then holds an empty string.
    if (const char* before = std::getenv(m_name.c_str()))
        m_before = before;
    put(m_name, value);
}

ScopedEnvironment::~ScopedEnvironment() { put(m_name, m_before); }

} // namespace dcs::processtest
