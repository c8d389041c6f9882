// Loading, starting and stopping the serial driver plug-in.
#include "gateways/qv_xdb/server/brimlo_driver.h"

#include "gateways/qv_xdb/server/brimlo_api.h"
#include "protocol/live_value_areas.h"

#include <dlfcn.h>

namespace dcs::qvxdb {

// Connects a shared library's C callback to a C++ poster. BrimloBegin finds the two entry points
// and stores the poster before starting the library, because blocks can arrive on the driver's
// thread from then on. The object's address travels as the callback's context, and deliver turns
// it back into the object. BrimloStop ends the deliveries first and only then drops the poster.
BrimloDriver::~BrimloDriver() { BrimloStop(); }

bool BrimloDriver::BrimloBegin(const std::filesystem::path& programFolder,
                               const std::array<const std::uint8_t*, 9>& views, Poster poster, Log& log)
{
    const std::filesystem::path file = programFolder / kBrimloLibrary;
    // With an error code the check does not throw; a path that cannot be examined counts as
    // absent.
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) {
        log.message(file.string() + " is not there: serial blocks are not served, TCP only");
        return false;
    }
    // RTLD_NOW resolves every symbol here, so an unresolved function fails the load instead of a
    // later call.
    m_library = ::dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!m_library) {
        // dlerror may return null, which must not be appended to a string.
        const char* why = ::dlerror();
        log.message(file.string() + " cannot be loaded (" + (why ? why : "") + "): serial blocks are not served");
        return false;
    }
    auto begin = reinterpret_cast<BrimloBeginCall>(::dlsym(m_library, kBrimloBeginName));
    auto stop = reinterpret_cast<BrimloStopCall>(::dlsym(m_library, kBrimloStopName));
    if (!begin || !stop) {
        log.message(file.string() + " has no BrimloBegin or BrimloStop: serial blocks are not served");
        ::dlclose(m_library);
        m_library = nullptr;
        return false;
    }
    m_poster = std::move(poster);
    m_stop = stop;
    begin(&BrimloDriver::deliver, this, views.data(), static_cast<std::int32_t>(views.size()),
          static_cast<std::int32_t>(protocol::kPointAreaSize));
    return true;
}

void BrimloDriver::deliver(void* context, std::int32_t code, const std::uint16_t* registers, std::int32_t count)
{
    auto* self = static_cast<BrimloDriver*>(context);
    if (!self || !self->m_poster)
        return;
    std::vector<std::uint16_t> copy;
    // A null pointer or a count of 0 or less still posts the code, with an empty vector.
    if (registers && count > 0)
        copy.assign(registers, registers + count);
    self->m_poster(code, std::move(copy));
}

void BrimloDriver::BrimloStop()
{
    // A null m_stop makes a repeated call harmless, such as the destructor's after an explicit
    // stop.
    if (m_stop)
        m_stop();
    m_stop = nullptr;
    // The library stays loaded: a thread it started might still be returning from a call.
    m_poster = nullptr;
}

} // namespace dcs::qvxdb
