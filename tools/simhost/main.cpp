// simhost: a minimal stand-in of the simulator host for Nexlo. It publishes the five areas of one
// simulator instance (point tables, values, control block) from a point list, sets and prints
// values in them, and posts the host's registered messages to Nexlo's window. It simulates nothing.
//
//   simhost [--instance <n>] run <points.txt>        the areas, until SIGTERM or SIGINT removes them
//   simhost [--instance <n>] get A|D <index|name>     prints a value
//   simhost [--instance <n>] set A|D <index|name> <value>
//   simhost post <message> <wParam> <lParam>          "InitReadWrite", "SnapShot", "Accelrator",
//                                                     "ModalDriver", "Alarm" or "NSGetData"
// The instance is 1 unless given. The names follow $DCS_SHM_PREFIX as Nexlo's do.
#include "platform/bytes/bytes.h"
#include "platform/file/file.h"
#include "platform/ipc/program_window.h"
#include "platform/ipc/window_socket.h"
#include "platform/service/service.h"
#include "platform/text/number_text.h"
#include "simulator/host/simulator_memory.h"
#include "simulator/testing/fake_simulator_host.h"
#include "tools/simhost/simhost_points.h"

#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace {

using dcs::simulator::SimulatorMemory;

int usage()
{
    std::fputs("usage: simhost [--instance <n>] run <points.txt>\n"
               "       simhost [--instance <n>] get A|D <index|name>\n"
               "       simhost [--instance <n>] set A|D <index|name> <value>\n"
               "       simhost post <message> <wParam> <lParam>\n",
               stderr);
    return 2;
}

// The number of an argument within min..max; a refused one is said with what it was given for.
std::optional<long long> argumentNumber(const char* what, std::string_view text, long long min, long long max)
{
    const auto n = dcs::ParseWholeInteger(text, min, max);
    if (!n)
        std::fprintf(stderr, "simhost: %s %s\n", what, dcs::WholeIntegerRefusal(text, min, max).c_str());
    return n;
}

int run(int instance, const std::string& file)
{
    dcs::simhost::PointList points;
    try {
        const dcs::Bytes data = dcs::readFile(file);
        points = dcs::simhost::parsePointList(std::string_view(reinterpret_cast<const char*>(data.data()), data.size()));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "simhost: %s: %s\n", file.c_str(), e.what());
        return 1;
    }
    const dcs::ServiceSignals signals;
    dcs::simulator::testing::FakeSimulatorHost host(instance, points.analog, points.digital);
    std::printf("simhost: instance %d: %zu analog, %zu digital points\n", instance, points.analog.size() - 1,
                points.digital.size() - 1);
    std::fflush(stdout);
    signals.waitForStop([] {});
    return 0;
}

int value(int instance, const std::vector<std::string_view>& args)
{
    SimulatorMemory memory;
    if (memory.open(instance) != SimulatorMemory::OpenStatus::Opened) {
        std::fprintf(stderr, "simhost: instance %d is not published\n", instance);
        return 1;
    }
    const bool analog = args[1] == "A";
    if (!analog && args[1] != "D")
        return usage();
    const dcs::simulator::SimulatorTables tables = memory.tables();
    const dcs::simulator::SimulatorPointTable& table = analog ? tables.analog : tables.digital;
    std::vector<std::optional<std::string>> names(static_cast<std::size_t>(std::max(table.count(), 1)));
    for (std::int32_t i = 1; i < table.count(); ++i)
        if (table.isDefined(i))
            names[static_cast<std::size_t>(i)] = table.name(i);
    const auto index = dcs::simhost::findPoint(names, args[2]);
    auto area = memory.area(analog ? SimulatorMemory::AnalogValues : SimulatorMemory::DigitalValues);
    const std::size_t width = analog ? 8 : 1;
    if (!index || (static_cast<std::size_t>(*index) + 1) * width > area.size()) {
        std::fprintf(stderr, "simhost: no point %.*s\n", static_cast<int>(args[2].size()), args[2].data());
        return 1;
    }
    std::uint8_t* at = area.data() + static_cast<std::size_t>(*index) * width;
    if (args[0] == "set") {
        // An analog value is a finite double, a digital one a byte.
        std::optional<double> v;
        if (analog)
            v = dcs::ParseWholeDecimal(args[3]);
        else if (const auto byte = argumentNumber("set: the value", args[3], 0, 255))
            v = static_cast<double>(*byte);
        if (!v) {
            if (analog)
                std::fprintf(stderr, "simhost: set: the value %s\n", dcs::DecimalRefusal(args[3]).c_str());
            return 1;
        }
        if (analog)
            std::memcpy(at, &*v, 8);
        else
            *at = static_cast<std::uint8_t>(*v);
    }
    if (analog) {
        double d;
        std::memcpy(&d, at, 8);
        std::printf("%g\n", d);
    } else {
        std::printf("%d\n", static_cast<int>(*at));
    }
    return 0;
}

int post(const std::vector<std::string_view>& args)
{
    const auto w = argumentNumber("post: the wParam", args[2], INT64_MIN, INT64_MAX);
    const auto l = w ? argumentNumber("post: the lParam", args[3], INT64_MIN, INT64_MAX) : std::nullopt;
    if (!w || !l)
        return usage();
    const auto window = dcs::ipc::findProgramWindow("Nexlo");
    if (!window) {
        std::fprintf(stderr, "simhost: Nexlo does not run\n");
        return 1;
    }
    try {
        if (!dcs::ipc::postMessage(*window, dcs::ipc::WindowMessage{std::string(args[1]), *w, *l, {}})) {
            std::fprintf(stderr, "simhost: the message did not go\n");
            return 1;
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "simhost: %s\n", e.what());
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    std::vector<std::string_view> args(argv + 1, argv + argc);
    int instance = 1;
    if (args.size() >= 2 && args[0] == "--instance") {
        const auto n = argumentNumber("--instance", args[1], 1, INT_MAX);
        if (!n)
            return usage();
        instance = static_cast<int>(*n);
        args.erase(args.begin(), args.begin() + 2);
    }
    if (args.empty())
        return usage();
    if (args[0] == "run" && args.size() == 2)
        return run(instance, std::string(args[1]));
    if ((args[0] == "get" && args.size() == 3) || (args[0] == "set" && args.size() == 4))
        return value(instance, args);
    if (args[0] == "post" && args.size() == 4)
        return post(args);
    return usage();
}
