// The serial driver plug-in as qv_xdb uses it: loaded from the program folder when there, started
// with the live-value views, each block it delivers copied and handed to the caller's poster (which
// queues it for the window thread); stopped at close.
#pragma once

#include "platform/log/log.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <vector>

namespace dcs::qvxdb {

class BrimloDriver {
public:
    using Poster = std::function<void(std::int32_t code, std::vector<std::uint16_t> registers)>;
    BrimloDriver() = default;
    ~BrimloDriver();
    BrimloDriver(const BrimloDriver&) = delete;
    BrimloDriver& operator=(const BrimloDriver&) = delete;

    // Loads "libBrimlo.so" from the folder and starts it; without the library (or its calls) logs
    // that once and returns false: the program then serves TCP only.
    bool BrimloBegin(const std::filesystem::path& programFolder, const std::array<const std::uint8_t*, 9>& views,
                     Poster poster, Log& log);
    void BrimloStop();
    bool running() const { return m_stop != nullptr; }

private:
    static void deliver(void* context, std::int32_t code, const std::uint16_t* registers, std::int32_t count);

    void* m_library = nullptr;
    int (*m_stop)() = nullptr;
    Poster m_poster;
};

} // namespace dcs::qvxdb
