// Fuzz entry for the system-initialisation template: any template text and value give the edited
// text, every line ended by one carriage return and no line feed left, never a crash. Input: the
// value (int32, little-endian), then the template's text.
#include "controller_tools/zentoc/core/sysinit_template.h"
#include "platform/bytes/bytes.h"

#include <algorithm>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 4)
        return 0;
    const std::int32_t value = dcs::loadLE<std::int32_t>(data);
    const std::string_view text(reinterpret_cast<const char*>(data + 4), size - 4);
    const std::string edited = dcs::zentoc::editSysinitTemplate(text, value);
    if (edited.find('\n') != std::string::npos || (!edited.empty() && edited.back() != '\r'))
        std::abort();
    // Line ends are only made one; the lines keep their length.
    const auto breaks = [](std::string_view t) { return std::count(t.begin(), t.end(), '\r') + std::count(t.begin(), t.end(), '\n'); };
    if (edited.size() - static_cast<std::size_t>(std::count(edited.begin(), edited.end(), '\r')) !=
        text.size() - static_cast<std::size_t>(breaks(text)))
        std::abort();
    return 0;
}
