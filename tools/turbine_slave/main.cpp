// The turbine-control slave stand-in: opens a pseudo-terminal, prints its device name, serves
// functions 3 and 16 from its holding registers and prints each request frame. Try Gateway with it:
//   turbine_slave --slave 7 --set 100=32768 --set 101=16384
//   DCS_COM1=<the printed device> Gateway
// SIGTERM, SIGINT or SIGHUP ends it; one ignored as it started stays ignored.
#include "platform/service/service.h"
#include "platform/text/number_text.h"
#include "sample_plant/turbine_slave/turbine_slave.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

int usage()
{
    std::fprintf(stderr, "usage: turbine_slave [--slave N] [--set REGISTER=VALUE]...\n");
    return 2;
}

// The number of an argument within min..max; a refused one is said with what it was given for.
std::optional<int> argumentNumber(const std::string& what, std::string_view text, long long min, long long max)
{
    const auto n = dcs::ParseWholeInteger(text, min, max);
    if (!n) {
        std::fprintf(stderr, "turbine_slave: %s %s\n", what.c_str(), dcs::WholeIntegerRefusal(text, min, max).c_str());
        return std::nullopt;
    }
    return static_cast<int>(*n);
}

} // namespace

int main(int argc, char** argv)
{
    int slave = 2;
    std::vector<std::pair<int, int>> presets;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--slave") == 0 && i + 1 < argc) {
            const auto n = argumentNumber("--slave", argv[++i], 1, 247);
            if (!n)
                return usage();
            slave = *n;
        } else if (std::strcmp(argv[i], "--set") == 0 && i + 1 < argc) {
            const std::string_view set = argv[++i];
            const std::string where = "--set " + dcs::QuotedValue(set) + ":";
            const std::size_t eq = set.find('=');
            if (eq == std::string_view::npos) {
                std::fprintf(stderr, "turbine_slave: %s no \"=\" between the register and the value\n", where.c_str());
                return usage();
            }
            const auto reg = argumentNumber(where + " the register", set.substr(0, eq), 0,
                                            dcs::turbineslave::TurbineSlave::kRegisters - 1);
            const auto value = reg ? argumentNumber(where + " the value", set.substr(eq + 1), 0, 65535) : std::nullopt;
            if (!value)
                return usage();
            presets.emplace_back(*reg, *value);
        } else {
            return usage();
        }
    }
    const dcs::ServiceSignals signals; // before the serving thread starts
    try {
        dcs::turbineslave::TurbineSlave server(slave);
        for (const auto& [reg, value] : presets)
            server.setRegister(reg, static_cast<std::uint16_t>(value));
        server.onRequest([](const dcs::Bytes& frame) {
            std::printf("request %s\n", dcs::turbineslave::hexText(frame).c_str());
            std::fflush(stdout);
        });
        std::printf("%s\n", server.device().c_str());
        std::fflush(stdout);
        signals.waitForStop({});
    } catch (const std::exception& e) {
        std::fprintf(stderr, "turbine_slave: %s\n", e.what());
        return 1;
    }
    return 0;
}
