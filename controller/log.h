// The controller's messages. The process has no window: what would be a message box is a line on
// standard error (the loaders also leave their failure in their trace files).
#pragma once

#include <mutex>
#include <ostream>
#include <string_view>

namespace dcs::controller {

class Log {
public:
    // Lines go to `err` (standard error by default).
    explicit Log(std::ostream* err = nullptr);
    void message(std::string_view line);

private:
    std::mutex m_mutex;
    std::ostream* m_err;
};

} // namespace dcs::controller
