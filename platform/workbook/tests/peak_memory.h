// The peak resident memory of the test process, to show that reading a file stayed within a bound.
#pragma once

#include <cstdint>
#include <sys/resource.h>

namespace workbook_test {

// Bytes (the system counts the peak in KiB).
inline std::uint64_t peakResidentBytes()
{
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return static_cast<std::uint64_t>(usage.ru_maxrss) * 1024;
}

} // namespace workbook_test
