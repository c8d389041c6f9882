// An environment variable set for a scope: a test case that sets one leaves the next case of its
// program the environment it found.
#pragma once

#include <optional>
#include <string>

namespace dcs::processtest {

// Sets `name` to `value` (or removes it when `value` is none); the destructor gives back the value
// it had, or removes it when it had none.
class ScopedEnvironment {
public:
    ScopedEnvironment(std::string name, const std::optional<std::string>& value);
    ~ScopedEnvironment();
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    std::string m_name;
    std::optional<std::string> m_before;
};

} // namespace dcs::processtest
