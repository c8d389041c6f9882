/*
 * Formats messages with one, two, three or five integers through a single template kept private to
 * this unit.
 */
#include "diagram/compiler/compile_messages.h"

#include <cstdio>

namespace dcs::diagram {

namespace {
template <class... A>
std::string format(const char* f, A... a)
{
    char buf[512];
    // Longer text is cut to 511 bytes, and snprintf still writes the terminator that the returned
    // string relies on.
    std::snprintf(buf, sizeof buf, f, a...);
    return buf;
}
} // namespace

std::string FormatMessage(const char* f, int a) { return format(f, a); }
std::string FormatMessage(const char* f, int a, int b) { return format(f, a, b); }
std::string FormatMessage(const char* f, int a, int b, int c) { return format(f, a, b, c); }
std::string FormatMessage(const char* f, int a, int b, int c, int d, int e) { return format(f, a, b, c, d, e); }

} // namespace dcs::diagram
