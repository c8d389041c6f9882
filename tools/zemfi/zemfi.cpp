// The stand-in of the simulator interface library: the thirteen functions over the shared
// variables of zemfi_area.h. SimOpen opens the area and reads the names of the point table file;
// reads before it give 0 and writes are dropped. It simulates nothing: a variable keeps what was
// last written into it (by the link or by the command-line tool). As the interface requires, all
// calls come from one thread.
#include "simulator/veldix/core/interface/sim_interface.h"
#include "sample_plant/zemfi_area/zemfi_area.h"

#include <cmath>
#include <optional>

namespace {

using dcs::zemfi::ZemfiArea;
using dcs::zemfi::ZemfiNames;

struct Library {
    std::optional<ZemfiArea> area;
    ZemfiNames names;
};

Library& library()
{
    static Library l;
    return l;
}

template <class F>
auto withArea(F&& f, decltype(f(std::declval<ZemfiArea&>())) otherwise)
{
    Library& l = library();
    return l.area ? f(*l.area) : otherwise;
}

std::int32_t indexOfName(const char* name)
{
    return name ? library().names.find(name).value_or(0) : 0;
}

} // namespace

extern "C" {

__attribute__((visibility("default"))) void SimOpen(void)
{
    Library& l = library();
    try {
        if (!l.area)
            l.area = ZemfiArea::open();
    } catch (const dcs::ShmError&) {
        l.area.reset();
    }
    l.names = ZemfiNames::fromFile(dcs::zemfi::pointTableFile());
}

__attribute__((visibility("default"))) void SimClose(void)
{
    library().area.reset();
}

__attribute__((visibility("default"))) void SimStart(void) {}

__attribute__((visibility("default"))) void SimWriteDigitalByIndex(std::int32_t index, std::int32_t value)
{
    withArea([&](ZemfiArea& a) { a.setVariable(index, value); return 0; }, 0);
}

__attribute__((visibility("default"))) void SimWriteAnalogByIndex(std::int32_t index, float value)
{
    withArea([&](ZemfiArea& a) { a.setVariable(index, value); return 0; }, 0);
}

__attribute__((visibility("default"))) double SimReadAnalogByIndex(std::int32_t index)
{
    return withArea([&](ZemfiArea& a) { return a.variable(index); }, 0.0);
}

// A digital variable read by index: its value cut toward zero.
__attribute__((visibility("default"))) std::int32_t SimReadDigitalByIndex(std::int32_t index)
{
    return withArea(
        [&](ZemfiArea& a) {
            const double v = a.variable(index);
            return std::isfinite(v) && std::fabs(v) < 2147483647.0 ? static_cast<std::int32_t>(v) : 0;
        },
        0);
}

__attribute__((visibility("default"))) void SimWriteDigitalByName(const char* name, std::int32_t value)
{
    SimWriteDigitalByIndex(indexOfName(name), value);
}

__attribute__((visibility("default"))) void SimWriteAnalogByName(const char* name, float value)
{
    SimWriteAnalogByIndex(indexOfName(name), value);
}

__attribute__((visibility("default"))) double SimReadDigitalByName(const char* name)
{
    return SimReadAnalogByIndex(indexOfName(name));
}

__attribute__((visibility("default"))) double SimReadAnalogByName(const char* name)
{
    return SimReadAnalogByIndex(indexOfName(name));
}

__attribute__((visibility("default"))) double SimReadCommand(std::int32_t number)
{
    return withArea([&](ZemfiArea& a) { return a.command(number); }, 0.0);
}

__attribute__((visibility("default"))) void SimAckCommand(std::int32_t number, std::int32_t value)
{
    withArea([&](ZemfiArea& a) { a.setCommand(number, value); return 0; }, 0);
}

} // extern "C"
