// The growth of the memory of the test process while a file is read, to show that reading it
// stayed within a bound.
#pragma once

#include <cstdint>
#include <fstream>
#include <string>
#include <sys/resource.h>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define WORKBOOK_TEST_HEAP_HOOKS 1
#include <sanitizer/allocator_interface.h>

#include <algorithm>
#include <atomic>
#endif
#endif

namespace workbook_test {

#ifdef WORKBOOK_TEST_HEAP_HOOKS

// Under the address sanitizer a freed block waits in quarantine and stays resident, so that the
// resident memory counts every block a reading ever used: the bytes allocated and not yet freed
// are counted instead, through the allocator's hooks.
namespace heap {

inline std::atomic<std::int64_t> live{0};
inline std::atomic<std::int64_t> peak{0};

inline void onMalloc(const volatile void*, std::size_t size)
{
    const std::int64_t now = live += static_cast<std::int64_t>(size);
    std::int64_t seen = peak.load();
    while (now > seen && !peak.compare_exchange_weak(seen, now)) {
    }
}

inline void onFree(const volatile void* block)
{
    live -= static_cast<std::int64_t>(__sanitizer_get_allocated_size(block));
}

} // namespace heap

class ResidentGrowth {
public:
    ResidentGrowth()
    {
        static const bool installed = __sanitizer_install_malloc_and_free_hooks(heap::onMalloc, heap::onFree) != 0;
        (void)installed;
        m_base = heap::live.load();
        heap::peak = m_base;
    }
    std::uint64_t bytes() const { return static_cast<std::uint64_t>(std::max<std::int64_t>(heap::peak.load() - m_base, 0)); }

private:
    std::int64_t m_base = 0;
};

#else

// A field of /proc/self/status in bytes ("VmRSS", "VmHWM"), 0 when it cannot be read.
inline std::uint64_t statusBytes(const std::string& field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(field + ":", 0) == 0)
            return std::stoull(line.substr(field.size() + 1)) * 1024;
    return 0;
}

// The peak resident memory since it was made, less the resident memory then. The system's
// high-water mark is reset when it is made, so that what the test built before (its inputs) does
// not hide the peak of the reading; where it cannot be reset, the peak of the process counts.
class ResidentGrowth {
public:
    ResidentGrowth()
    {
        std::ofstream clear("/proc/self/clear_refs");
        clear << "5";
        clear.close();
        m_reset = clear && statusBytes("VmHWM") > 0;
        m_base = m_reset ? statusBytes("VmRSS") : peak();
    }
    std::uint64_t bytes() const
    {
        const std::uint64_t now = m_reset ? statusBytes("VmHWM") : peak();
        return now > m_base ? now - m_base : 0;
    }

private:
    static std::uint64_t peak()
    {
        rusage usage{};
        ::getrusage(RUSAGE_SELF, &usage);
        return static_cast<std::uint64_t>(usage.ru_maxrss) * 1024; // the system counts it in KiB
    }
    bool m_reset = false;
    std::uint64_t m_base = 0;
};

#endif

} // namespace workbook_test
