// The growth of the resident memory of the test process while a file is read, to show that reading
// it stayed within a bound.
#pragma once

#include <cstdint>
#include <fstream>
#include <string>
#include <sys/resource.h>

namespace workbook_test {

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

} // namespace workbook_test
